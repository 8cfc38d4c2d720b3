#pragma once

namespace vehicle {

/// One reading of the driver's pedals, steering and handbrake.
struct DriverControls {
    /// 0..1
    float throttle = 0.0f;
    /// 0..1; held at (near) standstill it drives backwards.
    float brake = 0.0f;
    /// -1 (full left) .. 1 (full right)
    float steer = 0.0f;
    /// 0..1
    float handbrake = 0.0f;

    /// Every value limited to its range; values that are not finite read 0.
    DriverControls Clamped() const;
    /// The keyboard and the gamepad now, the stronger of the two per control: W or Up or the right
    /// trigger throttle, S or Down or the left trigger brake, A/D or Left/Right or the left stick steer,
    /// Space handbrake.
    static DriverControls FromDevices();
};

} // namespace vehicle
