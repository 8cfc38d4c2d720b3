/*
 * Turns world positions into steering values: view angles in yaw and pitch, stick deflection and
 * progress along a path. The functions keep no state, and all but the pitch work on the ground
 * plane, ignoring height.
 */
#include "content/autoplay/AutoplaySteering.h"

#include "engine/math/VectorMath.h"

#include <cmath>

namespace content {

namespace {

// Returns exactly zero for a near-vertical vector, which lets TurnToward compare with == and
// avoids dividing by almost nothing.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector3(0.0f);
}

} // namespace

float AutoplaySteering::TurnToward(engine::Vector3 forward, engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 heading = Flat(forward);
    const engine::Vector3 wanted = Flat(to - from);
    if (heading == engine::Vector3(0.0f) || wanted == engine::Vector3(0.0f)) {
        return 0.0f;
    }
    return engine::VectorMath::SignedAngle(heading, wanted, engine::axis::Up);
}

float AutoplaySteering::PitchToward(engine::Vector3 direction, engine::Vector3 from, engine::Vector3 to) {
    const auto elevation = [](engine::Vector3 v) {
        return glm::degrees(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)));
    };
    const engine::Vector3 wanted = to - from;
    if (glm::length(direction) < 1e-5f || glm::length(wanted) < 1e-5f) {
        return 0.0f;
    }
    // Degrees, positive when the view must tilt up: a level direction and a target 3 ahead and 3
    // higher give 45.
    return elevation(wanted) - elevation(direction);
}

engine::Vector2 AutoplaySteering::StickToward(engine::Vector3 from, engine::Vector3 to,
                                              engine::Vector3 cameraForward, engine::Vector3 cameraRight,
                                              float deflection) {
    const engine::Vector3 wanted = Flat(to - from);
    // With the camera facing +z, right +x, a target at (3, 0, 3) from the origin and deflection
    // 0.8, this is about (0.71, 0.71), and the result (0.57, 0.57).
    const engine::Vector2 stick(glm::dot(wanted, Flat(cameraRight)), glm::dot(wanted, Flat(cameraForward)));
    const float length = glm::length(stick);
    return length > 1e-5f ? stick / length * deflection : engine::Vector2(0.0f);
}

std::size_t AutoplaySteering::NextCorner(const std::vector<engine::Vector3>& corners, std::size_t next,
                                         engine::Vector3 position, float reach) {
    // Can pass several corners in one call, but stops at the last index, so reaching the final
    // corner is for the caller to detect.
    while (next + 1 < corners.size() && FlatDistance(position, corners[next]) < reach) {
        ++next;
    }
    return next;
}

float AutoplaySteering::FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return glm::length(a - b);
}

} // namespace content
