/*
 * Decides by identity or by tag whether an object is affected, and fires the scene events.
 * TriggerCollisionEvents makes no test of its own, so its caller must ask HasCallback first, as
 * FireTrigger does when filling its list.
 */
#include "game/fire/FlameCollisionCallbacks.h"

#include <algorithm>

namespace Cindral {

bool FlameCollisionCallbacks::HasCallback(const engine::SceneObject& obj) const {
    const bool listed = std::any_of(affectedObjects.begin(), affectedObjects.end(),
                                    [&](const auto& affected) { return affected.Get() == &obj; });
    return listed || std::find(affectedTags.begin(), affectedTags.end(), obj.tag()) != affectedTags.end();
}

void FlameCollisionCallbacks::TryToTriggerCollisionEvents(const engine::SceneObject& obj) {
    if (HasCallback(obj)) {
        CallbackFunctions.Invoke();
    }
}

void FlameCollisionCallbacks::TriggerCollisionEvents() {
    CallbackFunctions.Invoke();
}

} // namespace Cindral
