#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/camera_rig/CameraState.h"

namespace camera_rig {

/// A camera the brain can show: it works out a pose and lens every frame, but renders nothing itself.
/// Activating its object (or enabling it) puts it in the running; among the active ones the brain
/// shows the highest `priority`, and of equals the one activated last.
class VirtualCamera : public engine::Component {
public:
    int priority = 10;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// What the rig moves with (rigs that track something).
    engine::Ref<engine::Transform> follow;
    /// What the camera turns to face; rigs fall back to `follow` or their own heading without it.
    engine::Ref<engine::Transform> lookAt;

    /// The pose and lens the camera would show now.
    virtual CameraState State() const = 0;

    /// Moves the rig on by `deltaTime` seconds, at most once per engine frame however many brains ask.
    void Advance(float deltaTime);
    /// Later activations have larger numbers; 0 while the camera is inactive.
    unsigned long long activationOrder() const { return activationOrder_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The per-frame work of the rig (input, tracking).
    virtual void UpdateRig(float /*deltaTime*/) {}
    /// The rotation that looks from `position` at `lookAt`, or at `follow` without one; `fallback`
    /// when there is neither or the target sits at `position`.
    engine::Quaternion AimFrom(const engine::Vector3& position, const engine::Quaternion& fallback) const;

private:
    unsigned long long activationOrder_ = 0;
    long long advancedFrame_ = -1;
};

} // namespace camera_rig
