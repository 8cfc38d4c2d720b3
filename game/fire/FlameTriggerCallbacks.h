#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"

namespace Cindral {

/// Scene events fired once, `delaySeconds` after the flammable object on the same scene object
/// ignites (scheduled by name as "TriggerEvents").
class FlameTriggerCallbacks : public engine::Component {
public:
    /// Answers "TriggerEvents" by name, for the owner's timed call.
    FlameTriggerCallbacks();

    /// Seconds of scaled time between ignition and the events.
    float delaySeconds = 5.0f;
    /// The scene's reactions to the fire.
    engine::EventList<> CallbackFunctions{this, "CallbackFunctions"};

    /// Fires the events.
    void TriggerEvents();
};

} // namespace Cindral
