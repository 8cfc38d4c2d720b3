/*
 * Turns driver controls into forces on a rigidbody, one fixed step at a time. Each step reads the
 * controls and the body's motion, settles forward or reverse, moves the steering angle, then
 * probes the wheels, balances their loads and applies their forces, with air drag last. The frame
 * update refreshes the same controls and speeds, but only poses the wheel visuals. The body is
 * found or added on waking, before the settings are applied to it at start.
 */
#include "packages/vehicle/VehicleController.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/Physics.h"
#include "packages/vehicle/Powertrain.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

constexpr float kKmhPerMs = 3.6f;
// Below this the velocity has no useful direction and the node follows the body instead.
constexpr float kDirectionSpeedMs = 0.1f;
// Wheels closer than this along the body count as one axle.
constexpr float kAxleTolerance = 0.05f;

} // namespace

using engine::Mathf;
using engine::Vector3;

Wheel& VehicleController::AddWheel(const WheelSetup& setup) {
    wheels_.emplace_back(setup);
    // Rebuilt after every wheel, as the new one may complete an axle.
    PairAxles();
    return wheels_.back();
}

void VehicleController::AddAxle(float z, float halfTrack, float mountHeight, bool steers, bool drives) {
    for (const float x : {-halfTrack, halfTrack}) {
        WheelSetup setup;
        setup.localPosition = Vector3(x, mountHeight, z);
        setup.steers = steers;
        setup.drives = drives;
        // The handbrake acts on axles that don't steer.
        setup.handbrake = !steers;
        AddWheel(setup);
    }
}

// Cuts the drive only; steering and brakes still work. Leaving reverse gives the brake pedal its
// braking role back.
void VehicleController::KillEngine() {
    engineRunning_ = false;
    reversing_ = false;
}

void VehicleController::SetExternalInput(float throttle, float brake, float steer, float handbrake) {
    external_ = DriverControls{throttle, brake, steer, handbrake}.Clamped();
}

void VehicleController::ApplySettings() {
    engine::Rigidbody* body = body_.Get();
    if (!body) {
        return;
    }
    body->SetMass(settings.mass);
    // Resetting first keeps repeated calls from adding the offset on top of an earlier one.
    body->ResetCenterOfMass();
    engine::Physics::SyncTransforms();
    body->SetCenterOfMass(body->centerOfMass() + settings.centerOfMassOffset);
}

void VehicleController::Awake() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    body_ = body ? body : gameObject()->AddComponent<engine::Rigidbody>();
    velocityDirection_ = engine::SceneObject::Create("Velocity Direction", gameObject())->transform();
}

void VehicleController::Start() {
    ApplySettings();
}

void VehicleController::FixedUpdate() {
    engine::Rigidbody* body = body_.Get();
    ReadControls();
    // Refreshed before the early return, so the speeds stay current even when no forces are
    // applied.
    RefreshMotion();
    if (!body || body->isKinematic() || wheels_.empty()) {
        return;
    }
    const float deltaTime = engine::Time::fixedDeltaTime();
    ShiftDirection();
    Steer(deltaTime);

    // In reverse the pedals swap roles: with the brake at 0.5 and no throttle, demand is -0.5 and
    // the braking share is 0.
    const float drivePedal = reversing_ ? controls_.brake : controls_.throttle;
    const float brakePedal = reversing_ ? controls_.throttle : controls_.brake;
    const float demand = engineRunning_ ? (reversing_ ? -drivePedal : drivePedal) : 0.0f;
    const float drive = Powertrain::DriveForce(settings, demand, forwardSpeed_);
    const auto driven =
        std::count_if(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.setup().drives; });
    const float engineDrag = engineRunning_ && drivePedal <= 0.0f ? settings.engineBraking : 0.0f;
    // The floor keeps the torque-to-force divisions below finite when the radius is set to 0.
    const float radius = std::max(settings.wheelRadius, 0.01f);

    // Every wheel is probed before the anti-roll step, which compares compressions across an axle,
    // and that step must finish before the loads are used for forces.
    for (Wheel& wheel : wheels_) {
        wheel.SetSteerAngle(wheel.setup().steers ? steerAngle_ : 0.0f);
        wheel.Probe(*body, settings);
    }
    ApplyAntiRoll();
    for (Wheel& wheel : wheels_) {
        Wheel::Demand wheelDemand;
        wheelDemand.brake = brakePedal * settings.brakeTorque / radius;
        if (wheel.setup().drives) {
            // A lifted driven wheel loses its share instead of handing it to the others.
            wheelDemand.drive = drive / static_cast<float>(driven);
            wheelDemand.brake += engineDrag / static_cast<float>(driven);
        }
        if (wheel.setup().handbrake) {
            wheelDemand.brake += controls_.handbrake * settings.handbrakeTorque / radius;
        }
        wheelDemand.massShare = body->mass() / static_cast<float>(wheels_.size());
        wheelDemand.deltaTime = deltaTime;
        wheel.ApplyForces(*body, settings, wheelDemand);
    }
    const Vector3 velocity = body->velocity();
    // Grows with the square of speed and points against the motion: at 20 m/s a factor of 0.4
    // gives 160 N.
    body->AddForce(-velocity * glm::length(velocity) * settings.aeroDrag);
}

void VehicleController::Update() {
    ReadControls();
    RefreshMotion();
    for (const Wheel& wheel : wheels_) {
        wheel.PoseVisual(*transform(), settings);
    }
}

void VehicleController::ReadControls() {
    if (!canControl) {
        // Clears the brake and handbrake too, so a car without control rolls on rather than
        // stopping hard.
        controls_ = {};
        return;
    }
    controls_ = external_ ? *external_ : DriverControls::FromDevices();
}

void VehicleController::RefreshMotion() {
    const engine::Rigidbody* body = body_.Get();
    const Vector3 velocity = body ? body->velocity() : Vector3(0.0f);
    speed_ = glm::length(velocity) * kKmhPerMs;
    // Signed, and blind to sideways sliding, which counts only in the total speed above.
    forwardSpeed_ = glm::dot(velocity, transform()->forward()) * kKmhPerMs;
    engine::Transform* node = velocityDirection_.Get();
    if (!node) {
        return;
    }
    if (glm::length(velocity) > kDirectionSpeedMs) {
        node->SetRotation(engine::QuaternionMath::LookRotation(velocity, transform()->up()));
    } else {
        node->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Reverse needs the brake alone, at a forward speed below the standstill limit or already rolling
// back. The throttle ends it only near standstill or when rolling forward; until then it brakes.
// With a limit of 2, throttle at -10 km/h slows the car until it passes -2, then drives it
// forward.
void VehicleController::ShiftDirection() {
    const bool nearlyStill = std::abs(forwardSpeed_) < settings.standstillSpeed;
    if (!engineRunning_) {
        reversing_ = false;
    } else if (!reversing_ && controls_.brake > 0.0f && controls_.throttle <= 0.0f &&
               forwardSpeed_ < settings.standstillSpeed) {
        reversing_ = true;
    } else if (reversing_ && controls_.throttle > 0.0f && (nearlyStill || forwardSpeed_ > 0.0f)) {
        reversing_ = false;
    }
}

void VehicleController::Steer(float deltaTime) {
    const float share = settings.topSpeed > 0.0f ? speed_ / settings.topSpeed : 0.0f;
    // The steering range shifts towards the high-speed angle as speed rises: with 35 and 10
    // degrees, half the top speed allows 22.5. Without a positive top speed the full angle stays
    // available.
    const float limit = Mathf::Lerp(settings.maxSteerAngle, settings.highSpeedSteerAngle, share);
    // Limits the change per step: 120 degrees per second over 0.02 s moves at most 2.4 degrees.
    steerAngle_ = Mathf::MoveTowards(steerAngle_, controls_.steer * limit, settings.steerSpeed * deltaTime);
}

void VehicleController::ApplyAntiRoll() {
    // Written as a negation so that NaN returns here too.
    if (!(settings.antiRollStiffness > 0.0f)) {
        return;
    }
    for (const auto& [left, right] : axles_) {
        // The more compressed side gains what the other loses, leaving the axle's sum unchanged:
        // compressions of 0.08 and 0.05 at a stiffness of 20000 give +600 and -600.
        const float roll =
            (wheels_[left].compression() - wheels_[right].compression()) * settings.antiRollStiffness;
        wheels_[left].AddLoad(roll);
        wheels_[right].AddLoad(-roll);
    }
}

void VehicleController::PairAxles() {
    axles_.clear();
    std::vector<bool> paired(wheels_.size(), false);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        for (std::size_t j = i + 1; j < wheels_.size() && !paired[i]; ++j) {
            const Vector3& a = wheels_[i].setup().localPosition;
            const Vector3& b = wheels_[j].setup().localPosition;
            // Partners must lie on opposite sides, so the product of their x values is negative; a
            // wheel at x = 0 never pairs.
            if (paired[j] || std::abs(a.z - b.z) > kAxleTolerance || a.x * b.x >= 0.0f) {
                continue;
            }
            paired[i] = paired[j] = true;
            // Stores indexes with the smaller x first, the order the anti-roll step reads as left
            // and right.
            axles_.emplace_back(a.x < b.x ? i : j, a.x < b.x ? j : i);
        }
    }
}

} // namespace vehicle
