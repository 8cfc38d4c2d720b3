/*
 * Evaluates a smooth curve through waypoints. A position is first brought into the track's range,
 * then split into a segment and a fraction, and the four waypoints around that segment give a
 * local point, which the transform takes to world space. The tangent is the difference of two such
 * world points, so it follows the object's rotation too.
 */
#include "packages/camera_rig/DollyPath.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace camera_rig {

float DollyPath::maxPosition() const {
    if (waypoints.empty()) {
        return 0.0f;
    }
    // The closing segment makes a looped track one longer: four waypoints end at 4 when looped, at
    // 3 when open.
    return looped ? static_cast<float>(waypoints.size()) : static_cast<float>(waypoints.size() - 1);
}

float DollyPath::Standardize(float position) const {
    const float end = maxPosition();
    // An empty looped track has no length to wrap by, so it falls through to the clamp and gives
    // 0.
    if (looped && end > 0.0f) {
        return engine::Mathf::Repeat(position, end);
    }
    return engine::Mathf::Clamp(position, 0.0f, end);
}

engine::Vector3 DollyPath::Waypoint(int index) const {
    const int count = waypointCount();
    if (looped) {
        // C++ keeps the sign in `%`, hence the second one: with four waypoints, index -1 becomes
        // -1, then 3.
        return waypoints[static_cast<std::size_t>(((index % count) + count) % count)];
    }
    if (index < 0) {
        // Mirrors the second waypoint through the first, so points at 0 and 2 on an axis give -2.
        return count > 1 ? 2.0f * waypoints[0] - waypoints[1] : waypoints[0];
    }
    if (index >= count) {
        const auto last = static_cast<std::size_t>(count - 1);
        return count > 1 ? 2.0f * waypoints[last] - waypoints[last - 1] : waypoints[last];
    }
    return waypoints[static_cast<std::size_t>(index)];
}

engine::Vector3 DollyPath::LocalPoint(float position) const {
    const float p = Standardize(position);
    int segment = static_cast<int>(std::floor(p));
    if (!looped && segment >= waypointCount() - 1) {
        // The very end of an open track belongs to its last segment: with four waypoints, p = 3
        // gives segment 2 and t = 1.
        segment = waypointCount() - 2;
    }
    segment = std::max(segment, 0);
    const float t = p - static_cast<float>(segment);
    const engine::Vector3 p0 = Waypoint(segment - 1);
    const engine::Vector3 p1 = Waypoint(segment);
    const engine::Vector3 p2 = Waypoint(segment + 1);
    const engine::Vector3 p3 = Waypoint(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

engine::Vector3 DollyPath::EvaluatePosition(float position) const {
    if (waypoints.empty()) {
        return transform()->position();
    }
    if (waypoints.size() == 1) {
        return transform()->TransformPoint(waypoints[0]);
    }
    return transform()->TransformPoint(LocalPoint(position));
}

engine::Vector3 DollyPath::EvaluateTangent(float position) const {
    if (waypoints.size() < 2) {
        return transform()->forward();
    }
    constexpr float kStep = 1e-3f;
    const float p = Standardize(position);
    // A looped track may step outside its range because evaluating wraps it; an open one stops at
    // its ends, where the difference becomes one-sided.
    const float ahead = looped ? p + kStep : std::min(p + kStep, maxPosition());
    const float behind = looped ? p - kStep : std::max(p - kStep, 0.0f);
    const engine::Vector3 direction = EvaluatePosition(ahead) - EvaluatePosition(behind);
    const float length = glm::length(direction);
    // Coinciding points give no direction, and dividing by their zero length would spoil the
    // result.
    return length > 1e-7f ? direction / length : transform()->forward();
}

} // namespace camera_rig
