/*
 * Checks drive force against pedal and speed: a torque limit when slow, a power limit when fast,
 * and nothing at or beyond top speed in either direction.
 */
#include "packages/vehicle/Powertrain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Powertrain, FullTorqueFromStandstillThenPowerThenTheGovernor) {
    vehicle::VehicleSettings s;
    // Force at the road is torque divided by wheel radius.
    const float torque = s.maxMotorTorque / s.wheelRadius;
    struct Case {
        const char* name;
        // Speeds are in km/h, so dividing by 3.6 gives m/s; at 80 that is 22.2, and force is power
        // over speed.
        float demand, kmh, force;
    };
    const std::vector<Case> cases = {
        {"standstill", 1, 0, torque},
        {"half pedal", 0.5f, 0, torque * 0.5f},
        {"power limited", 1, 80, s.enginePower / (80 / 3.6f)},
        {"at top speed", 1, s.topSpeed, 0},
        {"past top speed", 1, s.topSpeed + 10, 0},
        {"rolling back in forward gear", 1, -5, torque},
        {"reverse from standstill", -1, 0, -torque},
        {"at reverse top speed", -1, -s.reverseTopSpeed, 0},
        {"no pedal", 0, 30, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(vehicle::Powertrain::DriveForce(s, c.demand, c.kmh), c.force, 1.0f) << c.name;
    }
    const float nearTop = vehicle::Powertrain::DriveForce(s, 1, s.topSpeed - 1);
    EXPECT_GT(nearTop, 0.0f);
    // Power alone would give more than this just below top speed, so the governor must already be
    // cutting in.
    EXPECT_LT(nearTop, s.enginePower / (s.topSpeed / 3.6f));
}

} // namespace
