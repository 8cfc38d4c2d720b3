#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/DriverControls.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/Wheel.h"
#include "packages/vehicle/WheelSetup.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vehicle {

/// Drives a wheeled vehicle on the object's Rigidbody (added if missing) as a raycast vehicle: wheels
/// sweep down their suspension every fixed step and push the body with spring, damper, tyre, drive and
/// brake forces. Its presence on an object marks that object as a vehicle, so any collider of the
/// vehicle finds it with GetComponentInParent.
///
/// While `canControl` is set it reads the keyboard and gamepad (DriverControls::FromDevices) unless an
/// external input is set (HUD pedals, the autoplay player); while it is clear every input reads 0. A killed
/// engine gives no drive; the vehicle still rolls, brakes and steers.
class VehicleController final : public engine::Component {
public:
    /// Mass and centre of mass reach the body at Start and through ApplySettings; everything else is
    /// read every fixed step.
    VehicleSettings settings;
    /// Driver control. Off: inputs are ignored and read 0.
    bool canControl = true;

    /// Adds a wheel; the reference stays valid until the next wheel is added.
    Wheel& AddWheel(const WheelSetup& setup);
    /// Adds a left and a right wheel `halfTrack` metres either side of the centre line, at local
    /// forward position `z` and mount height `mountHeight`. Axles that do not steer take the handbrake.
    void AddAxle(float z, float halfTrack, float mountHeight, bool steers, bool drives);
    /// In the order they were added, with the state of the last fixed step.
    const std::vector<Wheel>& wheels() const { return wheels_; }

    /// Drive comes back at once.
    void StartEngine() { engineRunning_ = true; }
    /// No drive until StartEngine; brakes and steering keep working.
    void KillEngine();
    /// Running from creation; KillEngine stops it and StartEngine starts it again.
    bool engineRunning() const { return engineRunning_; }

    /// Replaces the keyboard with these values (each limited to its range) until cleared.
    void SetExternalInput(float throttle, float brake, float steer, float handbrake);
    /// Back to the keyboard from the next reading.
    void ClearExternalInput() { external_.reset(); }
    /// An external input replaces the keyboard.
    bool hasExternalInput() const { return external_.has_value(); }

    /// 0..1; 0 without driver control.
    float throttleInput() const { return canControl ? controls_.throttle : 0.0f; }
    /// 0..1; 0 without driver control.
    float brakeInput() const { return canControl ? controls_.brake : 0.0f; }
    /// -1..1, positive right; 0 without driver control.
    float steerInput() const { return canControl ? controls_.steer : 0.0f; }
    /// 0..1; 0 without driver control.
    float handbrakeInput() const { return canControl ? controls_.handbrake : 0.0f; }

    /// Speed of the body in km/h, whatever the direction.
    float speed() const { return speed_; }
    /// Speed along the body's forward axis in km/h; negative when rolling backwards.
    float forwardSpeed() const { return forwardSpeed_; }
    /// The brake pedal is driving the vehicle backwards.
    bool reversing() const { return reversing_; }
    /// Steering angle of the front wheels, degrees, positive right.
    float steerAngle() const { return steerAngle_; }
    /// The game's coasting rate, settings.engineInertia.
    float engineInertia() const { return settings.engineInertia; }

    /// The physics body; null only if it was destroyed.
    engine::Rigidbody* body() const { return body_.Get(); }
    /// A child node whose forward axis points along the body's velocity (along the body while it
    /// stands still); refreshed every frame and every fixed step.
    engine::Transform* velocityDirection() const { return velocityDirection_.Get(); }

    /// Writes mass and centre of mass to the body. Runs at Start; call again after changing them.
    void ApplySettings();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ReadControls();
    void RefreshMotion();
    void ShiftDirection();
    void Steer(float deltaTime);
    void ApplyAntiRoll();
    void PairAxles();

    std::vector<Wheel> wheels_;
    /// Indices of the left and right wheel of each axle.
    std::vector<std::pair<std::size_t, std::size_t>> axles_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Transform> velocityDirection_;
    std::optional<DriverControls> external_;
    DriverControls controls_;
    bool engineRunning_ = true;
    bool reversing_ = false;
    float steerAngle_ = 0.0f;
    float speed_ = 0.0f;
    float forwardSpeed_ = 0.0f;
};

} // namespace vehicle
