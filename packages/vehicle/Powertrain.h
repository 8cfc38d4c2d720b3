#pragma once

#include "packages/vehicle/VehicleSettings.h"

namespace vehicle {

/// The engine seen from the road: full torque from standstill, then constant power, and a governor
/// that fades the drive out just below the top speed of the gear in use.
class Powertrain {
public:
    /// Total force of the driven wheels along the body's forward axis, newtons. `demand` is the pedal,
    /// -1..1, negative in reverse; `forwardSpeedKmh` is the body's signed speed along its forward axis.
    static float DriveForce(const VehicleSettings& settings, float demand, float forwardSpeedKmh);
};

} // namespace vehicle
