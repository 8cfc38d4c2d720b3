/*
 * Casts pointer rays from a camera into the physics world and describes the collider hit. Enabling
 * registers it with the event system; disabling takes it out again, if an event system is found.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Camera* PhysicsRaycaster::eventCamera() const {
    for (Camera* camera : gameObject()->GetComponents<Camera>()) {
        // Disabled cameras are passed over; the first enabled one wins.
        if (camera->enabled()) {
            return camera;
        }
    }
    return Camera::main();
}

std::optional<RaycastResult> PhysicsRaycaster::Raycast(Vector2 screenPosition) const {
    const Camera* camera = eventCamera();
    if (!camera) {
        return std::nullopt;
    }
    // The ray starts on the near plane, so only what the camera can show is reachable.
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPosition, 0.0f));
    RaycastHit hit;
    // Measured from the near plane, the reach is far minus near: planes at 0.5 and 100 give 99.5.
    // Combining the masks leaves out layers the camera does not draw.
    if (!Physics::Raycast(ray, hit, camera->farClipPlane - camera->nearClipPlane,
                          eventMask & camera->cullingMask)) {
        return std::nullopt;
    }
    SceneObject* object = hit.collider->gameObject();
    RaycastResult result;
    result.gameObject = object;
    result.tag = object->tag();
    result.screenPosition = screenPosition;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.distance = hit.distance;
    return result;
}

void PhysicsRaycaster::OnEnable() {
    EventSystem::current().AddRaycaster(*this);
}

void PhysicsRaycaster::OnDisable() {
    if (EventSystem* events = World::Current().FindService<EventSystem>()) {
        events->RemoveRaycaster(*this);
    }
}

} // namespace engine
