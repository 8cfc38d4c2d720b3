#pragma once

#include "packages/camera_rig/VirtualCamera.h"

namespace camera_rig {

class DollyPath;

/// A camera riding a DollyPath at `pathPosition` (waypoint units). It faces `lookAt` when set, else
/// along the track. Without a path it stays where its object is.
class DollyCamera : public VirtualCamera {
public:
    engine::Ref<DollyPath> path;
    /// Where on the track the camera sits; clamped or wrapped onto the track when read.
    float pathPosition = 0.0f;

    CameraState State() const override;

protected:
    void UpdateRig(float deltaTime) override;
};

} // namespace camera_rig
