/*
 * Gathers the driver's input from keyboard and gamepad into one reading, and separately limits
 * such a reading to its valid ranges. Device readings are returned as they come, without passing
 * through the limiter.
 */
#include "packages/vehicle/DriverControls.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

float Limited(float value, float min, float max) {
    // Infinity also gives 0, not the nearer limit, so a broken value can't press a pedal fully.
    return std::isfinite(value) ? engine::Mathf::Clamp(value, min, max) : 0.0f;
}

float Held(engine::KeyCode a, engine::KeyCode b) {
    return engine::Input::GetKey(a) || engine::Input::GetKey(b) ? 1.0f : 0.0f;
}

} // namespace

DriverControls DriverControls::Clamped() const {
    return {Limited(throttle, 0.0f, 1.0f), Limited(brake, 0.0f, 1.0f), Limited(steer, -1.0f, 1.0f),
            Limited(handbrake, 0.0f, 1.0f)};
}

DriverControls DriverControls::FromDevices() {
    using engine::GamepadAxis;
    using engine::Input;
    using engine::KeyCode;
    DriverControls controls;
    controls.throttle =
        std::max(Held(KeyCode::W, KeyCode::UpArrow), Input::GetGamepadAxis(GamepadAxis::RightTrigger));
    controls.brake =
        std::max(Held(KeyCode::S, KeyCode::DownArrow), Input::GetGamepadAxis(GamepadAxis::LeftTrigger));
    // Opposite keys held together cancel to 0.
    const float keys = Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow);
    const float stick = Input::GetGamepadAxis(GamepadAxis::LeftX);
    // The larger deflection wins with its sign: a stick at -0.4 steers alone but loses to a held
    // D. On a tie the keys win.
    controls.steer = std::fabs(stick) > std::fabs(keys) ? stick : keys;
    controls.handbrake = Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f;
    return controls;
}

} // namespace vehicle
