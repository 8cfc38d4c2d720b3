/*
 * Looks the marker up only when `state` is false and keeps it in a static, so a later call with
 * true can reactivate that same object.
 */
#include "game/truck/ControlMinimapPointers.h"

#include "engine/scene/Find.h"
#include "packages/minimap/Minimap.h"

namespace game {

void ControlMinimapPointers::EnableDisableCarPointers(bool state, engine::SceneObject* target) {
    if (!state) {
        fireTrackPointer = engine::Find::ObjectOfType<FireTrackMinimapPointer>();
    }
    minimap::Minimap* map = engine::Find::ObjectOfType<minimap::Minimap>();
    if (map && fireTrackPointer) {
        map->followTarget = target;
        fireTrackPointer->gameObject()->SetActive(state);
    }
}

} // namespace game
