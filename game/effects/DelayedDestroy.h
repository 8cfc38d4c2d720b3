#pragma once

#include "engine/core/Component.h"

namespace game {

/// Removes an effect object in real time: after 3 s its particles stop emitting, `delay` seconds later
/// (time for them to fade) the object goes. A paused game does not hold it back.
class DelayedDestroy : public engine::Component {
public:
    /// Real seconds between stopping the particles and removing the object.
    float delay = 0.0f;

    void Start() override;

private:
    engine::Routine StopThenRemove();
};

} // namespace game
