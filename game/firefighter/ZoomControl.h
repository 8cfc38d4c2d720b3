#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/firefighter/GetCameraSaves.h"
#include "packages/camera_rig/OrbitCamera.h"

namespace game {

/// Zooms the character's orbit rig by pinching two fingers (or the mouse wheel), keeping the top,
/// middle and bottom orbits in proportion to one distance.
class ZoomControl : public engine::Component {
public:
    /// The character's orbit rig (set on the scene).
    engine::Ref<camera_rig::OrbitCamera> cam_Character;
    /// Metres the orbits use now; eases toward `desiredDistance`.
    float currentDistance = 0.8f;
    /// Metres asked for by the pinch or wheel, kept within [minDistance, maxDistance].
    float desiredDistance = 0.8f;
    /// Pinch strength (set on the scene).
    float touchZoomRate = 10.0f;
    /// Easing rate per second of `currentDistance` (set on the scene).
    float smoothing = 10.0f;
    float minDistance = 0.5f;
    float maxDistance = 3.0f;
    /// The rig's stored-speed component.
    engine::Ref<GetCameraSaves> camSaves;

    void Start() override;
    void FixedUpdate() override;
};

} // namespace game
