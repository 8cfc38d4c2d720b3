#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"

#include <string>
#include <vector>

namespace Cindral {

/// Scene events fired while a chosen object (or any object with a chosen tag) stands in the flames.
/// Registered by sitting on the FlameEngine's own scene object.
class FlameCollisionCallbacks : public engine::Component {
public:
    /// Objects whose presence in the flames fires the events.
    std::vector<engine::Ref<engine::SceneObject>> affectedObjects;
    /// Tags whose objects in the flames fire the events.
    std::vector<std::string> affectedTags;
    /// Fired once per physics step while an affected object is in the flames.
    engine::EventList<> CallbackFunctions{this, "CallbackFunctions"};

    /// `obj` is listed in `affectedObjects`, or its tag in `affectedTags`.
    bool HasCallback(const engine::SceneObject& obj) const;
    /// Fires the events when HasCallback(obj).
    void TryToTriggerCollisionEvents(const engine::SceneObject& obj);
    /// Fires the events.
    void TriggerCollisionEvents();
};

} // namespace Cindral
