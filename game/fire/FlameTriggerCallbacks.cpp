/*
 * Lets a timed call by name reach the scene's events through one registered operation.
 */
#include "game/fire/FlameTriggerCallbacks.h"

namespace Cindral {

FlameTriggerCallbacks::FlameTriggerCallbacks() {
    RegisterOperation("TriggerEvents", [this] { TriggerEvents(); });
}

void FlameTriggerCallbacks::TriggerEvents() {
    CallbackFunctions.Invoke();
}

} // namespace Cindral
