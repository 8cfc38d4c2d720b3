#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/WheelSetup.h"

#include <utility>

namespace vehicle {

/// One wheel of a raycast vehicle: a short sweep down the suspension finds the road, a spring and damper
/// carry the body, and the tyre pushes along and across the road within its grip.
class Wheel {
public:
    /// What the driveline asks of the wheel for one fixed step.
    struct Demand {
        /// Force along the wheel's rolling direction, newtons; negative drives backwards.
        float drive = 0.0f;
        /// Braking force against the rolling direction, newtons (never reverses the wheel).
        float brake = 0.0f;
        /// Share of the body's mass this wheel carries, kg; scales how hard the tyre resists slip.
        float massShare = 0.0f;
        /// Length of the fixed step, seconds.
        float deltaTime = 0.0f;
    };

    /// A wheel in the air, straight ahead.
    explicit Wheel(WheelSetup setup) : setup_(std::move(setup)) {}

    /// Where it sits and what it does, as added.
    const WheelSetup& setup() const { return setup_; }
    /// The suspension sweep found the road in the last fixed step.
    bool grounded() const { return grounded_; }
    /// How far the suspension is pushed in, 0..rest length, metres.
    float compression() const { return compression_; }
    /// Road point under the tyre, world space; meaningful while grounded.
    const engine::Vector3& contactPoint() const { return contactPoint_; }
    /// Unit road normal at the contact point, facing the wheel.
    const engine::Vector3& contactNormal() const { return contactNormal_; }
    /// Force the suspension presses the tyre onto the road with, newtons; 0 in the air.
    float load() const { return load_; }
    /// Degrees; positive turns right.
    float steerAngle() const { return steerAngle_; }
    /// Takes effect at the next ApplyForces and PoseVisual.
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }
    /// Rolling angle of the tyre, degrees in [0, 360).
    float spinAngle() const { return spinAngle_; }

    /// Sweeps down the suspension of `body` and sets contact, compression and spring load.
    void Probe(const engine::Rigidbody& body, const VehicleSettings& settings);
    /// Adds to the load of a grounded wheel (anti-roll), never below zero.
    void AddLoad(float newtons);
    /// Pushes `body` with the suspension and tyre forces of this step and rolls the tyre.
    void ApplyForces(engine::Rigidbody& body, const VehicleSettings& settings, const Demand& demand);
    /// Places the wheel mesh, if any, at the suspension's current length.
    void PoseVisual(const engine::Transform& frame, const VehicleSettings& settings) const;

private:
    /// Suspension and tyre forces of a grounded wheel; also sets the rolling rate.
    void Push(engine::Rigidbody& body, const VehicleSettings& settings, const Demand& demand);
    /// Velocity of the truck at the contact point relative to the ground there.
    engine::Vector3 ContactVelocity(const engine::Rigidbody& body) const;

    WheelSetup setup_;
    bool grounded_ = false;
    float compression_ = 0.0f;
    engine::Vector3 contactPoint_{0.0f};
    engine::Vector3 contactNormal_{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Rigidbody> ground_;
    float load_ = 0.0f;
    float steerAngle_ = 0.0f;
    float spinAngle_ = 0.0f;
    /// Radians per second, kept while airborne so a lifted wheel keeps turning.
    float spinRate_ = 0.0f;
};

} // namespace vehicle
