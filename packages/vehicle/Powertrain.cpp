/*
 * Computes drive force as the smaller of a torque limit and a power limit, scaled by pedal and
 * governor.
 */
#include "packages/vehicle/Powertrain.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

// Wide enough that the governor never overshoots in one fixed step, narrow enough to be invisible.
constexpr float kGovernorBandKmh = 3.0f;
constexpr float kKmhPerMs = 3.6f;

} // namespace

float Powertrain::DriveForce(const VehicleSettings& settings, float demand, float forwardSpeedKmh) {
    // Written as negated comparisons so that NaN also ends here with no force.
    if (!(std::abs(demand) > 0.0f) || !(settings.wheelRadius > 0.0f)) {
        return 0.0f;
    }
    const bool reverse = demand < 0.0f;
    const float limit = reverse ? settings.reverseTopSpeed : settings.topSpeed;
    const float along = reverse ? -forwardSpeedKmh : forwardSpeedKmh;
    // Falls from 1 to 0 towards the limit: with 100 km/h, 97 gives 1 and 98.5 gives 0.5.
    const float governor = engine::Mathf::InverseLerp(limit, limit - kGovernorBandKmh, along);
    const float torqueLimited = settings.maxMotorTorque / settings.wheelRadius;
    const float speed = std::max(along, 0.0f) / kKmhPerMs;
    // With the default settings torque gives 18000 N, and power takes over above about 12.2 m/s.
    const float powerLimited = speed > 0.0f ? settings.enginePower / speed : torqueLimited;
    const float force = std::min(torqueLimited, powerLimited) * std::min(std::abs(demand), 1.0f) * governor;
    return reverse ? -force : force;
}

} // namespace vehicle
