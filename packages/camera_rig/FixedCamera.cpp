/*
 * Takes its place straight from the object's transform, so moving the object moves the view.
 */
#include "packages/camera_rig/FixedCamera.h"

#include "engine/core/Transform.h"

namespace camera_rig {

CameraState FixedCamera::State() const {
    const engine::Vector3 position = transform()->position();
    // `follow` alone doesn't turn this camera.
    const engine::Quaternion rotation =
        lookAt ? AimFrom(position, transform()->rotation()) : transform()->rotation();
    return {position, rotation, fieldOfView};
}

} // namespace camera_rig
