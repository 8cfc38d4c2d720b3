#pragma once

#include "packages/camera_rig/VirtualCamera.h"

namespace camera_rig {

/// A camera that stands where its object stands (a seat in the cab, a corner of a shop) and looks
/// along the object's forward axis, or at `lookAt` when that is set.
class FixedCamera : public VirtualCamera {
public:
    CameraState State() const override;
};

} // namespace camera_rig
