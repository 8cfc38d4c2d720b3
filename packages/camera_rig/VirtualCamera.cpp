/*
 * Lists a camera in the world's set while it is enabled, limits its rig to one step per frame and
 * works out where it should look.
 */
#include "packages/camera_rig/VirtualCamera.h"

#include "engine/core/Clock.h"
#include "engine/math/QuaternionMath.h"
#include "packages/camera_rig/VirtualCameraSet.h"

namespace camera_rig {

void VirtualCamera::Advance(float deltaTime) {
    const long long frame = engine::Time::frameCount();
    // A second call in the same frame does nothing, so its `deltaTime` is dropped and input isn't
    // applied twice.
    if (frame == advancedFrame_) {
        return;
    }
    advancedFrame_ = frame;
    UpdateRig(deltaTime);
}

void VirtualCamera::OnEnable() {
    activationOrder_ = VirtualCameraSet::Get().Register(this);
}

void VirtualCamera::OnDisable() {
    // Without a set there is nothing to leave, so the lookup may come back null.
    if (auto* set = engine::World::Current().FindService<VirtualCameraSet>()) {
        set->Unregister(this);
    }
    activationOrder_ = 0;
}

engine::Quaternion VirtualCamera::AimFrom(const engine::Vector3& position,
                                          const engine::Quaternion& fallback) const {
    const engine::Transform* target = lookAt ? lookAt.Get() : follow.Get();
    if (!target) {
        return fallback;
    }
    const engine::Vector3 towards = target->position() - position;
    // Compares squared lengths: closer than 1e-5 units, the offset is too short to give a
    // direction.
    if (glm::dot(towards, towards) < 1e-10f) {
        return fallback;
    }
    return engine::QuaternionMath::LookRotation(towards, engine::axis::Up);
}

} // namespace camera_rig
