/*
 * Registers its object with the scene's minimap and keeps the returned id; an id still at zero
 * means there is no marker to remove.
 */
#include "content/hud/MinimapMarker.h"

#include "engine/scene/Find.h"
#include "packages/minimap/Minimap.h"

namespace content {

void MinimapMarker::Start() {
    if (minimap::Minimap* map = engine::Find::ObjectOfType<minimap::Minimap>()) {
        id_ = map->AddMarker(*gameObject(), color, shape, size);
    }
}

void MinimapMarker::OnDestroy() {
    if (id_ == 0) {
        return;
    }
    if (minimap::Minimap* map = engine::Find::ObjectOfType<minimap::Minimap>()) {
        map->RemoveMarker(id_);
    }
}

} // namespace content
