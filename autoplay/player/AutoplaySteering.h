#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <cstddef>
#include <vector>

namespace content {

/// The built-in player's sense of direction: what to do with the stick, the keys and the look
/// input to head for a point. All on the ground plane; angles in degrees.
class AutoplaySteering {
public:
    /// Signed turn from `forward` to the direction toward `to` seen from above: positive to the right.
    static float TurnToward(engine::Vector3 forward, engine::Vector3 from, engine::Vector3 to);
    /// Signed tilt from `direction` up to the direction toward `to` seen from `from`: positive when
    /// `to` lies higher than `direction` points.
    static float PitchToward(engine::Vector3 direction, engine::Vector3 from, engine::Vector3 to);
    /// The stick deflection (x right, y up; length `deflection`) that walks from `from` toward `to`
    /// under a camera looking along `cameraForward` with `cameraRight`; zero when already there.
    static engine::Vector2 StickToward(engine::Vector3 from, engine::Vector3 to,
                                       engine::Vector3 cameraForward, engine::Vector3 cameraRight,
                                       float deflection = 1.0f);
    /// The index of the route corner to drive at from `position`, given the one aimed at so far:
    /// moves on past every corner within `reach` metres, never beyond the last one.
    static std::size_t NextCorner(const std::vector<engine::Vector3>& corners, std::size_t next,
                                  engine::Vector3 position, float reach);
    /// The shorter way from `from` round `obstacle` (seen from above, grown by `margin` on every
    /// side) to `to`: the one or two corners to walk to first, each leg clear of the obstacle
    /// itself; empty when the straight way is clear. On the ground plane, at `from`'s height.
    static std::vector<engine::Vector3> WayRound(const engine::Bounds& obstacle, engine::Vector3 from,
                                                 engine::Vector3 to, float margin);
    /// Whether the ground-plane segment from `a` to `b` passes through the inside of `box` seen from
    /// above; touching an edge or a corner does not count.
    static bool Crosses(const engine::Bounds& box, engine::Vector3 a, engine::Vector3 b);
    /// Ground-plane distance between two points, metres.
    static float FlatDistance(engine::Vector3 a, engine::Vector3 b);
};

} // namespace content
