#pragma once

#include "engine/core/Component.h"

namespace game {

/// Drifts its object along its own −x axis by a centimetre a frame.
class MoveNegativeX : public engine::Component {
public:
    void Update() override;
};

} // namespace game
