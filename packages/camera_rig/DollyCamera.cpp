/*
 * Turns a place on a track into a camera pose. State works the pose out without changing anything,
 * and UpdateRig writes it to the object's transform.
 */
#include "packages/camera_rig/DollyCamera.h"

#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "packages/camera_rig/DollyPath.h"

namespace camera_rig {

CameraState DollyCamera::State() const {
    const DollyPath* track = path.Get();
    if (!track) {
        return {transform()->position(), AimFrom(transform()->position(), transform()->rotation()),
                fieldOfView};
    }
    const engine::Vector3 position = track->EvaluatePosition(pathPosition);
    const engine::Quaternion alongTrack =
        engine::QuaternionMath::LookRotation(track->EvaluateTangent(pathPosition), engine::axis::Up);
    // `lookAt` is tested here because AimFrom would otherwise turn to `follow`; on a track,
    // `follow` alone leaves the view along the rails.
    const engine::Quaternion rotation = lookAt ? AimFrom(position, alongTrack) : alongTrack;
    return {position, rotation, fieldOfView};
}

void DollyCamera::UpdateRig(float /*deltaTime*/) {
    const CameraState state = State();
    transform()->SetPositionAndRotation(state.position, state.rotation);
}

} // namespace camera_rig
