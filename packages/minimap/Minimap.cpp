/*
 * Keeps a list of marker entries and rebuilds the drawn markers from it. Adding and removing touch
 * only the entries, so a change shows after the next Refresh, which LateUpdate runs. Refresh takes
 * the centre and heading from the target, drops entries whose object is gone, then copies the
 * remaining ones out.
 */
#include "packages/minimap/Minimap.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace minimap {

int Minimap::Add(Entry entry) {
    // Ids keep counting up even after a removal or a clear, so an old id doesn't hit a newer
    // marker.
    entry.id = nextId_++;
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

int Minimap::AddMarker(engine::SceneObject& target, const engine::Color& color,
                       engine::MapView::MarkerShape shape, float size, bool clampToEdge) {
    Entry entry;
    entry.target = &target;
    // Tells an entry whose object has gone from a fixed point, whose `target` is empty from the
    // start.
    entry.followsObject = true;
    entry.marker = {target.transform()->position(),      color,      size, shape,
                    target.transform()->eulerAngles().y, clampToEdge};
    return Add(std::move(entry));
}

int Minimap::AddMarker(const engine::Vector3& point, const engine::Color& color,
                       engine::MapView::MarkerShape shape, float size, bool clampToEdge) {
    Entry entry;
    entry.marker = {point, color, size, shape, 0.0f, clampToEdge};
    return Add(std::move(entry));
}

bool Minimap::RemoveMarker(int id) {
    return std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; }) > 0;
}

int Minimap::RemoveMarkers(const engine::SceneObject& target) {
    return static_cast<int>(std::erase_if(entries_, [&](const Entry& entry) {
        // The flag comes first so that fixed points, which have no target either, are kept.
        return entry.followsObject && (!entry.target || entry.target.Get() == &target);
    }));
}

void Minimap::ClearMarkers() {
    entries_.clear();
}

void Minimap::Refresh() {
    if (const engine::SceneObject* target = followTarget.Get()) {
        center = target->transform()->position();
        headingDegrees = rotateWithTarget ? target->transform()->eulerAngles().y : 0.0f;
    }
    // Has to run before the loop below, which dereferences `target` without a check.
    std::erase_if(entries_, [](const Entry& entry) { return entry.followsObject && !entry.target; });
    markers.clear();
    for (Entry& entry : entries_) {
        if (entry.followsObject) {
            const engine::SceneObject& object = *entry.target;
            if (!object.activeInHierarchy()) {
                // Only skipped for this pass: the entry stays listed, so the marker returns once
                // the object is active again.
                continue;
            }
            entry.marker.position = object.transform()->position();
            entry.marker.headingDegrees = object.transform()->eulerAngles().y;
        }
        markers.push_back(entry.marker);
    }
    if (showTargetArrow && followTarget) {
        // Added after the other markers, and with the target's own heading even when the map turns
        // with it.
        markers.push_back({center, targetArrowColor, targetArrowSize, engine::MapView::MarkerShape::Arrow,
                           followTarget->transform()->eulerAngles().y, true});
    }
}

void Minimap::LateUpdate() {
    Refresh();
}

} // namespace minimap
