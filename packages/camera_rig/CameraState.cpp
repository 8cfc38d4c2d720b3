/*
 * Mixes two camera views into one for a blend.
 */
#include "packages/camera_rig/CameraState.h"

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"

namespace camera_rig {

// The hidden layers don't depend on `t`: masks 1 and 4 give 5 even at t = 0 or t = 1.
CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float t) {
    return {engine::VectorMath::Lerp(a.position, b.position, t),
            engine::QuaternionMath::Slerp(a.rotation, b.rotation, t),
            engine::Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), a.hiddenLayers | b.hiddenLayers};
}

} // namespace camera_rig
