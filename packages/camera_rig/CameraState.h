#pragma once

#include "engine/math/Types.h"

namespace camera_rig {

/// What a camera shows: where it is, where it looks and how wide.
struct CameraState {
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Layers the view leaves undrawn: the followed character, once the view has come in so close
    /// that it would show the inside of his body.
    int hiddenLayers = 0;

    /// From `a` (t = 0) to `b` (t = 1): positions and lenses in a straight line, rotations the short way;
    /// what either hides stays hidden on the way.
    static CameraState Blend(const CameraState& a, const CameraState& b, float t);
};

} // namespace camera_rig
