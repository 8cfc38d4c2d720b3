#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "packages/traffic/TrafficLane.h"

namespace traffic {

/// A city car that drives along lanes without a physics vehicle: it moves its Transform along the
/// lane polyline (so it never leaves the lane), turns to face the way it goes, waits at stop lines
/// whose light is not green and brakes for anything a forward sphere sweep finds ahead.
class TrafficCar final : public engine::Component {
public:
    /// The lane being driven; a car without one stands still.
    engine::Ref<TrafficLane> lane;
    /// Index of the lane corner the car heads for.
    int targetPoint = 0;

    /// Metres per second.
    float maxSpeed = 10.0f;
    /// Metres per second squared when speeding up.
    float acceleration = 4.0f;
    /// Metres per second squared when slowing for a light or an obstacle.
    float braking = 8.0f;
    /// Degrees per second the body turns toward the travel direction.
    float turnSpeed = 270.0f;
    /// Metres before a stop line or an obstacle the car comes to rest.
    float stopGap = 1.5f;
    /// Metres along the lane in which stop lines are looked for.
    float lightLookAhead = 30.0f;

    /// Length and radius of the forward sweep, metres, and the height of its centre above the origin.
    float obstacleDistance = 10.0f;
    float obstacleRadius = 0.6f;
    float obstacleHeight = 0.8f;
    /// Layers that block the car.
    engine::LayerMask obstacleMask = engine::Physics::DefaultRaycastLayers;
    /// Seconds between sweeps; in between the last result is kept, which keeps dense traffic cheap.
    float obstacleCheckInterval = 0.1f;

    /// Current speed along the lane, metres per second.
    float speed() const { return speed_; }
    /// Metres from the car's front to the nearest obstacle; infinity when the way is clear.
    float obstacleAhead() const { return obstacleAhead_; }

    /// Puts the car on `point` of `onLane`, facing the next corner, heading for it at rest.
    void PlaceOnLane(TrafficLane* onLane, int point);

    void Update() override;

private:
    /// Highest speed from which the car can still stop `distance` metres ahead, short of the gap.
    float StoppingSpeed(float distance) const;
    /// Speed the next stop line allows; maxSpeed when none holds the car.
    float LightLimit() const;
    void SweepForObstacles();
    /// Metres from the origin to the front of the car's own solid colliders along its heading.
    float NoseLength() const;
    /// Moves `distance` metres along the lane, turning into the next lane at its end.
    void Advance(float distance);
    void FaceTravelDirection(float deltaTime);
    /// Takes the corner after the target, or the start of a next lane; false when the road ends.
    bool NextTarget();

    float speed_ = 0.0f;
    float obstacleAhead_ = 0.0f;
    float sweepTimer_ = 0.0f;
    bool swept_ = false;
};

} // namespace traffic
