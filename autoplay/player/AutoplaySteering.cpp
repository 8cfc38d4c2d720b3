/*
 * Turns positions and directions into turn angles, stick deflections and walking routes, keeping
 * no state between calls. Directions are flattened to the ground plane first, except for the
 * pitch, which needs the height. Detours and crossing checks share one segment-against-box test
 * that looks at x and z only, so an obstacle blocks whatever its height.
 */
#include "autoplay/player/AutoplaySteering.h"

#include "engine/math/VectorMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace content {

namespace {

// Gives a unit direction without height, or zero for a vertical or tiny vector, where dividing by
// the length would blow up. Callers take zero as no direction.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector3(0.0f);
}

/// Whether the ground-plane segment a-b passes through the inside of the box [lo, hi] (x and z).
bool CrossesInside(engine::Vector3 a, engine::Vector3 b, engine::Vector3 lo, engine::Vector3 hi) {
    // The part of the segment inside the box on both axes, as fractions from a to b. From x 0 to
    // 10 against a box from 4 to 6, it shrinks to 0.4 to 0.6.
    float enter = 0.0f;
    float leave = 1.0f;
    for (const int axis : {0, 2}) {
        const float d = b[axis] - a[axis];
        // Parallel to this pair of sides: either outside them all the way or not limited by them,
        // and dividing by d would be meaningless.
        if (std::abs(d) < 1e-6f) {
            if (a[axis] <= lo[axis] || a[axis] >= hi[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d;
        float t1 = (hi[axis] - a[axis]) / d;
        // A segment running toward smaller coordinates meets the high side first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Touching an edge or a corner is not going through.
    return leave - enter > 1e-4f;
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

// Compares the two elevations alone, ignoring any sideways turn: a target 10 m off and 10 m up is
// at 45 degrees, so from a direction 15 degrees up the result is 30.
float AutoplaySteering::PitchToward(engine::Vector3 direction, engine::Vector3 from, engine::Vector3 to) {
    const auto elevation = [](engine::Vector3 v) {
        return glm::degrees(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)));
    };
    const engine::Vector3 wanted = to - from;
    if (glm::length(direction) < 1e-5f || glm::length(wanted) < 1e-5f) {
        return 0.0f;
    }
    return elevation(wanted) - elevation(direction);
}

engine::Vector2 AutoplaySteering::StickToward(engine::Vector3 from, engine::Vector3 to,
                                              engine::Vector3 cameraForward, engine::Vector3 cameraRight,
                                              float deflection) {
    const engine::Vector3 wanted = Flat(to - from);
    // Projects the wanted direction onto the camera's flattened axes. A target straight to the
    // camera's right at deflection 0.5 gives (0.5, 0).
    const engine::Vector2 stick(glm::dot(wanted, Flat(cameraRight)), glm::dot(wanted, Flat(cameraForward)));
    const float length = glm::length(stick);
    return length > 1e-5f ? stick / length * deflection : engine::Vector2(0.0f);
}

std::size_t AutoplaySteering::NextCorner(const std::vector<engine::Vector3>& corners, std::size_t next,
                                         engine::Vector3 position, float reach) {
    // Stops at the first corner out of reach. With corners at 0, 3 and 10 m along a line, position
    // 1 and reach 3, index 0 moves on to 2. An empty route returns `next` unchanged.
    while (next + 1 < corners.size() && FlatDistance(position, corners[next]) < reach) {
        ++next;
    }
    return next;
}

std::vector<engine::Vector3> AutoplaySteering::WayRound(const engine::Bounds& obstacle, engine::Vector3 from,
                                                        engine::Vector3 to, float margin) {
    const engine::Vector3 lo = obstacle.min() - engine::Vector3(margin);
    const engine::Vector3 hi = obstacle.max() + engine::Vector3(margin);
    // A leg is open when it misses the obstacle itself; he may stand inside the margin already
    // (right beside a truck he got out of).
    const engine::Vector3 inLo = obstacle.min() + engine::Vector3(0.01f);
    // The centimetre taken off each side keeps a leg that starts flush with a face from counting
    // as blocked.
    const engine::Vector3 inHi = obstacle.max() - engine::Vector3(0.01f);
    const auto open = [&](engine::Vector3 a, engine::Vector3 b) { return !CrossesInside(a, b, inLo, inHi); };
    if (open(from, to)) {
        return {};
    }
    // Round the box in order, so neighbours in the array are neighbours on the box.
    const std::array<engine::Vector3, 4> corners{
        engine::Vector3(lo.x, from.y, lo.z), engine::Vector3(hi.x, from.y, lo.z),
        engine::Vector3(hi.x, from.y, hi.z), engine::Vector3(lo.x, from.y, hi.z)};
    std::vector<engine::Vector3> best;
    float shortest = std::numeric_limits<float>::infinity();
    // Keeps a way only if each leg, including the last one to the goal, is open and the total
    // beats the best so far. When none passes, the result stays empty.
    const auto consider = [&](std::vector<engine::Vector3> way) {
        engine::Vector3 at = from;
        float length = 0.0f;
        for (const engine::Vector3& corner : way) {
            if (!open(at, corner)) {
                return;
            }
            length += FlatDistance(at, corner);
            at = corner;
        }
        length += FlatDistance(at, to);
        if (open(at, to) && length < shortest) {
            shortest = length;
            best = std::move(way);
        }
    };
    // Tries each corner alone, then with either neighbour; adding 3 modulo 4 steps back one, so
    // corner 0 pairs with 1 and 3. Opposite corners are left out, as the line between them cuts
    // through the box.
    for (std::size_t c = 0; c < corners.size(); ++c) {
        consider({corners[c]});
        consider({corners[c], corners[(c + 1) % 4]});
        consider({corners[c], corners[(c + 3) % 4]});
    }
    return best;
}

// Tests the box exactly as given, so a caller that wants room round it grows it first.
bool AutoplaySteering::Crosses(const engine::Bounds& box, engine::Vector3 a, engine::Vector3 b) {
    return CrossesInside(a, b, box.min(), box.max());
}

float AutoplaySteering::FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return glm::length(a - b);
}

} // namespace content
