#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/truck/FireTrackMinimapPointer.h"

namespace game {

/// Points the minimap at the firefighter or the truck and hides the truck's marker while it is driven.
class ControlMinimapPointers : public engine::Component {
public:
    /// The truck's minimap marker, found when a truck is entered.
    static inline engine::Ref<FireTrackMinimapPointer> fireTrackPointer;

    /// Entering (false, truck) finds the marker, follows the truck and hides the marker; leaving
    /// (true, firefighter) follows the firefighter and shows it. No marker known yet: nothing changes.
    static void EnableDisableCarPointers(bool state, engine::SceneObject* target);
};

} // namespace game
