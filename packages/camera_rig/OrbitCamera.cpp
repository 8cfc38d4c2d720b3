#include "packages/camera_rig/OrbitCamera.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace camera_rig {
namespace {

/// Metres from its pivot an obstacle may bring the camera in to, at the nearest.
constexpr float kClosest = 0.3f;

engine::Vector2 CatmullRom(const engine::Vector2& p0, const engine::Vector2& p1, const engine::Vector2& p2,
                           const engine::Vector2& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace

engine::Vector2 OrbitCamera::RingPoint(float vertical) const {
    const auto ring = [&](int index) {
        const Orbit& orbit = orbits[static_cast<std::size_t>(index)];
        return engine::Vector2(orbit.radius, orbit.height);
    };
    const engine::Vector2 bottom = ring(kBottom);
    const engine::Vector2 middle = ring(kMiddle);
    const engine::Vector2 top = ring(kTop);
    const float v = engine::Mathf::Clamp01(vertical);
    // The curve's ends continue straight past the outer rings, so it leaves each ring smoothly.
    const bool lower = v <= 0.5f;
    const float t = lower ? v * 2.0f : (v - 0.5f) * 2.0f;
    const engine::Vector2 from = lower ? bottom : middle;
    const engine::Vector2 to = lower ? middle : top;
    const engine::Vector2 before = lower ? 2.0f * bottom - middle : bottom;
    const engine::Vector2 after = lower ? top : 2.0f * top - middle;
    const engine::Vector2 straight = from + (to - from) * t;
    const engine::Vector2 curved = CatmullRom(before, from, to, after, t);
    return straight + (curved - straight) * engine::Mathf::Clamp01(splineCurvature);
}

engine::Vector3 OrbitCamera::OffsetFor(float headingDegrees, float vertical) const {
    const engine::Vector2 point = RingPoint(vertical);
    const engine::Quaternion turn = engine::QuaternionMath::AngleAxis(headingDegrees, engine::axis::Up);
    return turn * engine::Vector3(0.0f, point.y, -point.x);
}

CameraState OrbitCamera::State() const {
    const engine::Transform* target = follow.Get();
    if (!target) {
        return {transform()->position(), AimFrom(transform()->position(), transform()->rotation()),
                fieldOfView};
    }
    float heading = xAxis.Standardized();
    if (binding == Binding::TargetHeading) {
        const engine::Vector3 forward = target->forward();
        if (std::abs(forward.x) + std::abs(forward.z) > 1e-6f) {
            heading += std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
        }
    }
    const engine::Vector3 position = target->position() + OffsetFor(heading, yAxis.Standardized());
    const engine::Quaternion aim = AimFrom(position, transform()->rotation());
    // The shoulder moves the camera and its pivot sideways alike, so the view keeps its direction;
    // a wall or a truck at his side takes the shoulder in, or the view would start inside it.
    const engine::Vector3 centre = target->position() + engine::axis::Up * pivotHeight;
    const engine::Vector3 pivot =
        Unblocked(centre, centre + aim * engine::Vector3(shoulderOffset, 0.0f, 0.0f), 0.0f);
    // Only the place comes in, the aim stays: pulling in toward a wall doesn't swing the view; never
    // nearer the pivot than a little way, where the near plane would cut into his head.
    const engine::Vector3 place = Unblocked(pivot, position + (pivot - centre), kClosest);
    const bool close = engine::VectorMath::Distance(centre, place) < closeHideDistance;
    return {place, aim, fieldOfView, close ? closeHiddenLayers : 0};
}

engine::Vector3 OrbitCamera::Unblocked(const engine::Vector3& from, const engine::Vector3& to,
                                       float closest) const {
    constexpr float kRadius = 0.2f;
    const float distance = engine::VectorMath::Distance(from, to);
    if (obstacleLayers == 0 || distance <= std::max(closest, 1e-4f)) {
        return to;
    }
    const engine::Vector3 direction = (to - from) / distance;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from, kRadius, direction, hit, distance, obstacleLayers,
                                     engine::QueryTriggerInteraction::Ignore)) {
        return to;
    }
    return from + direction * std::max(hit.distance, closest);
}

void OrbitCamera::UpdateRig(float deltaTime) {
    xAxis.Update(deltaTime);
    yAxis.Update(deltaTime);
    const CameraState state = State();
    transform()->SetPositionAndRotation(state.position, state.rotation);
}

} // namespace camera_rig
