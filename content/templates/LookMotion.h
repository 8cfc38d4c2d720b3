#pragma once

#include "packages/camera_rig/OrbitCamera.h"

namespace content {

/// How far the player's views turn for a finger or mouse movement. The look input is a distance
/// moved per frame, so the rigs take it with a gain rather than as a rate: at the default camera
/// speed a 300 px swipe turns the walking view by 60°, a mouse pixel by 0.15°, and aiming with the
/// hose turns half as fast. The vertical axis crosses its whole range in about a 500 px swipe.
class LookMotion {
public:
    /// Degrees of heading per unit of look input and gain.
    static constexpr float kTurnSpeed = 200.0f;
    static constexpr float kGain = 0.13f;

    /// Sets `rig`'s axes to take the look input as motion.
    static void Apply(camera_rig::OrbitCamera& rig);
};

} // namespace content
