#include "autoplay/player/AutoplayDriver.h"

#include "autoplay/player/AutoplaySteering.h"

#include "engine/math/VectorMath.h"

#include <cmath>

namespace content {

namespace {

/// Degrees of heading error the driver accepts.
constexpr float kSteerDeadZone = 4.0f;
/// Cruise, cruise through a sharp turn (beyond `kSharpTurn` degrees), km/h.
constexpr float kCruise_kmh = 35.0f;
constexpr float kTurnCruise_kmh = 15.0f;
constexpr float kSharpTurn = 25.0f;

} // namespace

engine::Vector3 AutoplayDriver::AimPoint(engine::Vector3 position) const {
    // A point a little ahead on the stretch being driven rather than its far end, so the truck keeps
    // to its lane instead of drifting off by the steering's dead zone over a long street.
    const engine::Vector3 from = route_[next_ - 1];
    const engine::Vector3 to = route_[next_];
    engine::Vector3 along = to - from;
    along.y = 0.0f;
    const float length = glm::length(along);
    if (length < 1e-3f) {
        return to;
    }
    along /= length;
    engine::Vector3 offset = position - from;
    offset.y = 0.0f;
    const float ahead = glm::dot(offset, along) + kLookAhead_m;
    return ahead < length ? from + along * ahead : to;
}

void AutoplayDriver::Follow(std::vector<engine::Vector3> route) {
    route_ = std::move(route);
    next_ = 1;
    reversing_ = false;
    needsRoute_ = false;
    sinceProgress_s_ = 0.0f;
    progressFrom_ = route_.empty() ? engine::Vector3(0.0f) : route_.front();
}

bool AutoplayDriver::AtEnd(engine::Vector3 position) const {
    return !route_.empty() && AutoplaySteering::FlatDistance(position, route_.back()) < kCornerReach_m * 0.5f;
}

AutoplayDriver::Keys AutoplayDriver::Reverse(engine::Vector3 position, float seconds) {
    reversed_s_ += seconds;
    if (AutoplaySteering::FlatDistance(position, reverseFrom_) >= kReverse_m || reversed_s_ >= kReverse_s) {
        reversing_ = false;
        needsRoute_ = true;
        return {};
    }
    Keys keys;
    keys.back = true;
    keys.right = reverseSteer_ > 0.0f;
    keys.left = reverseSteer_ < 0.0f;
    return keys;
}

AutoplayDriver::Keys AutoplayDriver::Drive(engine::Vector3 position, engine::Vector3 forward, float speed_kmh,
                                           float seconds) {
    if (route_.size() < 2 || needsRoute_) {
        return {};
    }
    if (reversing_) {
        return Reverse(position, seconds);
    }
    if (AutoplaySteering::FlatDistance(position, progressFrom_) >= kProgress_m || AtEnd(position)) {
        progressFrom_ = position;
        sinceProgress_s_ = 0.0f;
    } else if ((sinceProgress_s_ += seconds) >= kStuck_s) {
        // Every other time the wheel goes the same way as before, in case the other way was the one
        // that led into the obstacle again.
        ++stuckCount_;
        const float away = lastSteer_ != 0.0f ? -lastSteer_ : 1.0f;
        reverseSteer_ = stuckCount_ % 2 == 1 ? away : -away;
        reversing_ = true;
        reverseFrom_ = position;
        reversed_s_ = 0.0f;
        sinceProgress_s_ = 0.0f;
        return Reverse(position, 0.0f);
    }
    next_ = AutoplaySteering::NextCorner(route_, next_, position, kCornerReach_m);
    const float turn = AutoplaySteering::TurnToward(forward, position, AimPoint(position));
    const float cruise = std::abs(turn) > kSharpTurn ? kTurnCruise_kmh : kCruise_kmh;
    Keys keys;
    keys.forward = speed_kmh < cruise;
    keys.right = turn > kSteerDeadZone;
    keys.left = turn < -kSteerDeadZone;
    lastSteer_ = keys.right ? 1.0f : keys.left ? -1.0f : 0.0f;
    return keys;
}

} // namespace content
