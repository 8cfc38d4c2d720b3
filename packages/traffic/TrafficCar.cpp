/*
 * Drives a car along lane polylines by moving its Transform. Update refreshes the obstacle
 * distance on a timer, takes the lowest of the top speed, the stop-line limit and the obstacle
 * limit, then turns the car and moves it. Both limits rest on StoppingSpeed, so a car slows
 * progressively as the remaining distance shrinks. NextTarget advances the pair lane and
 * targetPoint, which the other steps read, so the two must change together.
 */
#include "packages/traffic/TrafficCar.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "packages/traffic/TrafficLight.h"

#include <algorithm>
#include <cmath>

namespace traffic {

namespace {
constexpr float kArrived = 0.001f;
} // namespace

// With `point` at the end of a lane, NextTarget may already switch to a following lane, so the
// heading is measured from `start` to a corner of that lane. Clearing swept_ makes the next Update
// sweep from the new place instead of using the old distance.
void TrafficCar::PlaceOnLane(TrafficLane* onLane, int point) {
    lane = onLane;
    const LanePoint& start = lane->points.at(static_cast<std::size_t>(point));
    transform()->SetPosition(start.position);
    targetPoint = point;
    speed_ = 0.0f;
    swept_ = false;
    if (NextTarget()) {
        const engine::Vector3 heading =
            lane->points[static_cast<std::size_t>(targetPoint)].position - start.position;
        if (glm::length(heading) > kArrived) {
            transform()->SetRotation(engine::QuaternionMath::LookRotation(heading));
        }
    }
}

// Solves v * v = 2 * braking * d for the distance left after stopGap. With braking 8 and stopGap
// 1.5, an obstacle 5.5 m ahead leaves 4 m and allows 8 m/s. At or inside the gap the result is 0,
// and an infinite distance sets no limit.
float TrafficCar::StoppingSpeed(float distance) const {
    return std::sqrt(2.0f * braking * std::max(distance - stopGap, 0.0f));
}

// Adds up distance along the corners, not in a straight line, starting with the stretch to
// targetPoint. The walk stays on the current lane, and the visited count ends it after one round
// of a loop.
float TrafficCar::LightLimit() const {
    const TrafficLane& road = *lane;
    engine::Vector3 from = transform()->position();
    float along = 0.0f;
    int index = targetPoint;
    for (int visited = 0; index >= 0 && visited < road.pointCount(); ++visited) {
        const LanePoint& point = road.points[static_cast<std::size_t>(index)];
        along += engine::VectorMath::Distance(from, point.position);
        if (along > lightLookAhead) {
            break;
        }
        if (const TrafficLight* light = point.light.Get(); light && !light->letsThrough()) {
            // A car too close to stop when the light changes clears the crossing instead.
            const float brakingDistance = speed_ * speed_ / (2.0f * braking);
            // At 10 m/s with braking 8 the car needs 6.25 m, so it stops for a light at least 7.25
            // m away. The half metre of slack matters while braking: speed_ dates from before the
            // last move, so its braking distance slightly exceeds what is now left, and without
            // slack the car would give up stopping.
            const bool canStop = brakingDistance <= along - stopGap + 0.5f;
            if (canStop) {
                return StoppingSpeed(along);
            }
        }
        from = point.position;
        index = road.NextIndex(index);
    }
    return maxSpeed;
}

void TrafficCar::SweepForObstacles() {
    const engine::Transform* self = transform();
    const engine::Vector3 origin = self->position() + engine::Vector3(0.0f, obstacleHeight, 0.0f);
    // Stays infinite when the loop finds nothing but the car's own colliders, so StoppingSpeed
    // then sets no limit.
    obstacleAhead_ = engine::Mathf::Infinity;
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(origin, obstacleRadius, self->forward(), obstacleDistance,
                                        obstacleMask, engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider->transform()->IsChildOf(self)) {
            // The sweep starts inside the car: what counts is the gap in front of its bumper.
            obstacleAhead_ = std::max(0.0f, hit.distance + obstacleRadius - NoseLength());
            return;
        }
    }
}

// Projects each solid collider's box onto the heading: its centre offset plus the reach of its
// half-extents. A box centred on the origin with extents (1, 0.75, 2.25) and heading (0, 0, 1)
// gives 2.25 m. Triggers are skipped, as in the sweep.
float TrafficCar::NoseLength() const {
    const engine::Transform* self = transform();
    const engine::Vector3 heading = self->forward();
    float nose = 0.0f;
    for (const engine::Collider* own : GetComponentsInChildren<engine::Collider>()) {
        if (own->isTrigger()) {
            continue;
        }
        const engine::Bounds box = own->bounds();
        nose = std::max(nose, glm::dot(box.center - self->position(), heading) +
                                  glm::dot(box.extents, glm::abs(heading)));
    }
    return nose;
}

// When it returns false, lane and targetPoint are unchanged, so the car keeps aiming at the last
// corner it reached.
bool TrafficCar::NextTarget() {
    const int next = lane->NextIndex(targetPoint);
    if (next >= 0) {
        targetPoint = next;
        return true;
    }
    const auto& choices = lane->nextLanes;
    if (choices.empty()) {
        return false;
    }
    TrafficLane* chosen =
        choices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))].Get();
    if (!chosen || chosen->pointCount() == 0) {
        return false;
    }
    lane = chosen;
    targetPoint = 0;
    return true;
}

// Distance left over at a corner is spent on the following segment: a 0.5 m step with 0.2 m to the
// corner goes 0.3 m beyond it. This keeps the speed even through closely spaced corners.
void TrafficCar::Advance(float distance) {
    engine::Transform* self = transform();
    engine::Vector3 position = self->position();
    // Bounded so a lane loop of zero-length segments cannot hold the frame.
    for (int corners = 0; distance > 0.0f && corners <= lane->pointCount() + 1; ++corners) {
        const engine::Vector3 target = lane->points[static_cast<std::size_t>(targetPoint)].position;
        const float gap = engine::VectorMath::Distance(position, target);
        if (gap > distance) {
            position += (target - position) * (distance / gap);
            break;
        }
        position = target;
        distance -= gap;
        if (!NextTarget()) {
            speed_ = 0.0f;
            break;
        }
    }
    self->SetPosition(position);
}

void TrafficCar::FaceTravelDirection(float deltaTime) {
    engine::Transform* self = transform();
    engine::Vector3 heading = lane->points[static_cast<std::size_t>(targetPoint)].position - self->position();
    heading.y = 0.0f;
    if (glm::length(heading) <= kArrived) {
        return;
    }
    self->SetRotation(engine::QuaternionMath::RotateTowards(
        self->rotation(), engine::QuaternionMath::LookRotation(heading), turnSpeed * deltaTime));
}

void TrafficCar::Update() {
    if (!lane || targetPoint < 0 || targetPoint >= lane->pointCount()) {
        speed_ = 0.0f;
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    sweepTimer_ -= deltaTime;
    // The first Update must sweep, because obstacleAhead_ starts at 0 and would read as a blocked
    // road.
    if (!swept_ || sweepTimer_ <= 0.0f) {
        SweepForObstacles();
        sweepTimer_ = obstacleCheckInterval;
        swept_ = true;
    }
    const float limit = std::min({maxSpeed, LightLimit(), StoppingSpeed(obstacleAhead_)});
    // Acceleration is gradual, but the limit applies at once; smooth braking comes from the limit
    // itself falling as the car gets closer.
    speed_ = std::min(engine::Mathf::MoveTowards(speed_, maxSpeed, acceleration * deltaTime), limit);
    FaceTravelDirection(deltaTime);
    Advance(speed_ * deltaTime);
}

} // namespace traffic
