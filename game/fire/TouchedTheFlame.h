#pragma once

#include "engine/core/Component.h"

namespace Cindral {

/// A ready-made target for fire events: logs that its object was touched by the flame.
class TouchedTheFlame : public engine::Component {
public:
    /// Writes "Ouch, object touched the flame" to the debug log.
    void TouchedTheFlameOuch();
};

} // namespace Cindral
