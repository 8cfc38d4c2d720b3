#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "packages/camera_rig/OrbitCamera.h"

namespace game {

/// Applies the stored "CameraSpeed" setting to the orbit rig on its own object.
class GetCameraSaves : public engine::Component {
public:
    /// The own orbit rig, found before the first frame.
    engine::Ref<camera_rig::OrbitCamera> freelook;

    void Start() override;

    /// (horizontal, vertical) axis maximum speeds derived from "CameraSpeed"; (0, 0) without a rig.
    engine::Vector2 GetCameraSpeed() const;
};

} // namespace game
