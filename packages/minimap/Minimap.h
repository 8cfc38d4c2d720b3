#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MapView.h"

#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace minimap {

/// The HUD's minimap: a top-down view of the city around a follow target (the firefighter or the
/// truck), with markers for scene objects or fixed points. Every frame, after the updates, it centres
/// on the target, turns with it when asked, and places the markers; the renderer then draws roads and
/// buildings from above with the markers on top. Without a display it is the same data, undrawn.
class Minimap : public engine::MapView {
public:
    /// The object the map centres on; when empty (or destroyed) the map stays where it was.
    engine::Ref<engine::SceneObject> followTarget;
    /// The target's heading points up; otherwise north (+Z) does.
    bool rotateWithTarget = false;
    /// An arrow in the middle shows where the target faces.
    bool showTargetArrow = true;
    engine::Color targetArrowColor{1.0f, 1.0f, 1.0f, 1.0f};
    float targetArrowSize = 18.0f;

    /// Marks an object; the marker follows it until the object is destroyed (then it is dropped) and
    /// hides while the object is inactive. Returns the marker's id.
    int AddMarker(engine::SceneObject& target, const engine::Color& color,
                  engine::MapView::MarkerShape shape = engine::MapView::MarkerShape::Dot, float size = 14.0f,
                  bool clampToEdge = false);
    /// Marks a fixed world point. Returns the marker's id.
    int AddMarker(const engine::Vector3& point, const engine::Color& color,
                  engine::MapView::MarkerShape shape = engine::MapView::MarkerShape::Dot, float size = 14.0f,
                  bool clampToEdge = false);
    /// False when no marker has that id.
    bool RemoveMarker(int id);
    /// Removes the markers of `target` (and of destroyed objects); returns how many went.
    int RemoveMarkers(const engine::SceneObject& target);
    void ClearMarkers();
    /// Markers still listed (destroyed targets are dropped at the next Refresh).
    int markerCount() const { return static_cast<int>(entries_.size()); }

    /// Brings the centre, heading and drawn markers in line with the target and the marked objects.
    void Refresh();
    void LateUpdate() override;

private:
    struct Entry {
        int id = 0;
        engine::Ref<engine::SceneObject> target;
        bool followsObject = false;
        engine::MapView::Marker marker;
    };

    int Add(Entry entry);

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace minimap
