#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

#include <optional>

namespace engine {

class Camera;

/// Lets pointers reach objects in the world. Where no widget lies under a pointer, the event
/// system casts a ray from this raycaster's camera through the pointer into the physics world; the
/// object of the nearest collider hit (within the camera's clip range, on a layer both the camera
/// draws and eventMask holds) takes the pointer's enter, exit, down, up and click as a widget would.
/// Put it on a camera's object; without a camera there it speaks for the main camera.
class PhysicsRaycaster : public Component {
public:
    /// Layers whose colliders take pointers, one bit per layer.
    int eventMask = -1;

    /// The camera on this object when enabled, else the main camera; null when there is neither.
    Camera* eventCamera() const;
    /// The nearest object under a screen point, or nothing when no camera sees one there.
    std::optional<RaycastResult> Raycast(Vector2 screenPosition) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
