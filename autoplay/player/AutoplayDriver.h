#pragma once

#include "engine/math/Types.h"

#include <cstddef>
#include <vector>

namespace content {

/// The built-in player at the wheel: follows a route's corners with the throttle, brake and steering
/// keys, and gets itself free like a player would when the truck makes no headway (against a wall, a
/// parked car, a corner cut too close): it backs up a few metres with the wheel the other way, then
/// asks for a new route from where it stands.
class AutoplayDriver {
public:
    /// Keys to hold this frame.
    struct Keys {
        bool forward = false;
        bool back = false;
        bool left = false;
        bool right = false;
    };

    /// Metres the truck must cover within `kStuck_s` seconds to count as getting on.
    static constexpr float kProgress_m = 1.5f;
    static constexpr float kStuck_s = 3.0f;
    /// Backing up ends after this many metres, or seconds when something behind stops it.
    static constexpr float kReverse_m = 5.0f;
    static constexpr float kReverse_s = 3.0f;
    /// Metres from a corner at which the driver aims at the next one.
    static constexpr float kCornerReach_m = 7.0f;
    /// Metres ahead along the stretch being driven that the wheel aims at.
    static constexpr float kLookAhead_m = 8.0f;

    /// Drives along `route` from its second corner on; ends any backing up.
    void Follow(std::vector<engine::Vector3> route);
    /// One frame of driving for a truck at `position` heading along `forward` at `speed_kmh`, over
    /// `seconds`.
    Keys Drive(engine::Vector3 position, engine::Vector3 forward, float speed_kmh, float seconds);

    /// Backed up after getting stuck: the route from here on is needed (Follow clears it).
    bool needsRoute() const { return needsRoute_; }
    /// Times the truck got stuck since the first Follow.
    int stuckCount() const { return stuckCount_; }
    /// Within reach of the route's last corner.
    bool AtEnd(engine::Vector3 position) const;
    const std::vector<engine::Vector3>& route() const { return route_; }
    std::size_t nextCorner() const { return next_; }

private:
    /// Where the wheel aims from `position`: a little ahead on the stretch to the next corner.
    engine::Vector3 AimPoint(engine::Vector3 position) const;
    Keys Reverse(engine::Vector3 position, float seconds);

    std::vector<engine::Vector3> route_;
    std::size_t next_ = 1;
    engine::Vector3 progressFrom_{0.0f};
    float sinceProgress_s_ = 0.0f;
    bool reversing_ = false;
    engine::Vector3 reverseFrom_{0.0f};
    float reversed_s_ = 0.0f;
    /// The wheel while backing up: +1 right, -1 left.
    float reverseSteer_ = 0.0f;
    /// The wheel in the last frame driven forward, +1 right, -1 left, 0 straight.
    float lastSteer_ = 0.0f;
    bool needsRoute_ = false;
    int stuckCount_ = 0;
};

} // namespace content
