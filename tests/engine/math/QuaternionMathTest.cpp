/*
 * Checks rotation helpers that work in degrees. Results are compared by what they do to the axes,
 * or by the angle between two rotations, since a quaternion and its negative stand for the same
 * turn. Inputs with no unique answer are included, such as gimbal lock, opposite directions and
 * zero vectors.
 */
#include "engine/math/QuaternionMath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by angle, not component by component, because q and -q turn alike. The tolerance is a
// hundredth of a degree.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(QuaternionMath::Angle(actual, expected), 0.0f, 1e-2f);
}

TEST(QuaternionMath, EulerAxesTurnTheWayTheGameExpects) {
    // Fixes the sign of each axis: a positive turn about Y takes forward to the right, about X it
    // tips forward down, and about Z it lifts right to up.
    ExpectNear(QuaternionMath::Euler(0, 90, 0) * axis::Forward, axis::Right);
    ExpectNear(QuaternionMath::Euler(90, 0, 0) * axis::Forward, -axis::Up);
    ExpectNear(QuaternionMath::Euler(0, 0, 90) * axis::Right, axis::Up);
}

TEST(QuaternionMath, EulerAppliesZThenXThenY) {
    // Quaternion products apply from right to left, so the Z turn of 50 comes first and the Y turn
    // of 40 last.
    const Quaternion composed = QuaternionMath::AngleAxis(40, axis::Up) *
                                QuaternionMath::AngleAxis(30, axis::Right) *
                                QuaternionMath::AngleAxis(50, axis::Forward);
    ExpectSameRotation(QuaternionMath::Euler(30, 40, 50), composed);
    ExpectSameRotation(QuaternionMath::Euler(Vector3(30, 40, 50)), composed);
}

TEST(QuaternionMath, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 given;
        Vector3 expected;
    };
    // Negative and large angles come back wrapped, so (-30, 200, 370) returns as (330, 200, 10). X
    // stays between -90 and 90 here; beyond that a different triple would describe the same turn.
    const Case cases[] = {{{10, 20, 30}, {10, 20, 30}},   {{-30, 200, 370}, {330, 200, 10}},
                          {{80, 45, -10}, {80, 45, 350}}, {{0, 0, 0}, {0, 0, 0}},
                          {{-89, 359, 1}, {271, 359, 1}}, {{45, -90, 180}, {45, 270, 180}}};
    for (const Case& c : cases) {
        const Vector3 angles = QuaternionMath::EulerAngles(QuaternionMath::Euler(c.given));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        ExpectNear(angles, c.expected, 2e-3f);
    }
}

TEST(QuaternionMath, EulerAnglesAtGimbalLockStillRebuildTheRotation) {
    // At an X of 90 or -90 the Y and Z turns share one axis, so only their combination can be
    // recovered. Z is set to 0 and Y carries the whole of it, which is why the rotations are
    // compared and not the angles.
    for (const Vector3 given : {Vector3(90, 30, 20), Vector3(-90, 10, 70), Vector3(90, 0, 0)}) {
        const Quaternion rotation = QuaternionMath::Euler(given);
        const Vector3 angles = QuaternionMath::EulerAngles(rotation);
        ExpectSameRotation(QuaternionMath::Euler(angles), rotation);
        EXPECT_EQ(angles.z, 0.0f);
    }
}

TEST(QuaternionMath, LookRotationPointsForwardAndKeepsUp) {
    const Quaternion look = QuaternionMath::LookRotation(axis::Right);
    ExpectNear(look * axis::Forward, axis::Right);
    ExpectNear(look * axis::Up, axis::Up);
    const Quaternion tilted = QuaternionMath::LookRotation(Vector3(0, 1, 1), axis::Up);
    ExpectNear(tilted * axis::Forward, glm::normalize(Vector3(0, 1, 1)));
    EXPECT_GT((tilted * axis::Up).y, 0.0f);
    // Looking straight along the default up leaves the usual cross product at zero, so a different
    // sideways axis is needed.
    ExpectNear(QuaternionMath::LookRotation(axis::Up) * axis::Forward, axis::Up);
    ExpectSameRotation(QuaternionMath::LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0));
}

TEST(QuaternionMath, AngleIgnoresTheDoubleCover) {
    const Quaternion turn = QuaternionMath::AngleAxis(30, axis::Up);
    EXPECT_NEAR(QuaternionMath::Angle(Quaternion(1, 0, 0, 0), turn), 30, 1e-3f);
    EXPECT_NEAR(QuaternionMath::Angle(turn, -turn), 0, 1e-3f);
    EXPECT_NEAR(QuaternionMath::Angle(QuaternionMath::AngleAxis(-170, axis::Right),
                                      QuaternionMath::AngleAxis(170, axis::Right)),
                20, 1e-3f);
    ExpectSameRotation(QuaternionMath::AngleAxis(45, Vector3(0)), Quaternion(1, 0, 0, 0));
}

TEST(QuaternionMath, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion from(1, 0, 0, 0);
    const Quaternion to = QuaternionMath::AngleAxis(90, axis::Up);
    const Quaternion step = QuaternionMath::RotateTowards(from, to, 30);
    EXPECT_NEAR(QuaternionMath::Angle(from, step), 30, 1e-3f);
    EXPECT_NEAR(QuaternionMath::Angle(step, to), 60, 1e-3f);
    // A step longer than the 90 left returns the target itself, hence the exact comparison. A
    // negative step must stand still, not turn away.
    EXPECT_EQ(QuaternionMath::RotateTowards(from, to, 120), to);
    ExpectSameRotation(QuaternionMath::RotateTowards(from, to, -10), from);
    ExpectSameRotation(QuaternionMath::Slerp(from, to, 0.5f), QuaternionMath::AngleAxis(45, axis::Up));
}

TEST(QuaternionMath, FromToRotationMapsOneDirectionOntoTheOther) {
    // The vectors need not have unit length. Opposite directions have many possible axes, so only
    // the mapped direction is checked.
    const Vector3 pairs[][2] = {{axis::Forward, axis::Right},
                                {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                                {axis::Forward, -axis::Forward},
                                {axis::Up, axis::Up * 4.0f}};
    for (const auto& [from, to] : pairs) {
        ExpectNear(QuaternionMath::FromToRotation(from, to) * glm::normalize(from), glm::normalize(to));
    }
}

} // namespace
} // namespace engine
