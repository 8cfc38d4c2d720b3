/*
 * Checks vector helpers for stepping, angles, clamping, projection and direction blending, with
 * colours treated as four-component vectors. Several cases use 3-4-5 triangles, so the expected
 * values can be worked out by hand. Zero vectors, opposite directions and factors above 1 have
 * defined results that callers can see here.
 */
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorMath, MoveTowardsStepsAlongTheLineAndStopsOnTarget) {
    ExpectNear(VectorMath::MoveTowards(Vector3(0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // The way to go is (0, 4, 3) with length 5, so a step of 2.5 covers half of it.
    ExpectNear(VectorMath::MoveTowards(Vector3(1, 1, 1), Vector3(1, 5, 4), 2.5f), Vector3(1, 3, 2.5f));
    // Overshooting must return the target itself, since start plus difference can miss it by
    // rounding.
    EXPECT_EQ(VectorMath::MoveTowards(Vector3(0.1f), Vector3(0.3f), 20), Vector3(0.3f));
    EXPECT_EQ(VectorMath::MoveTowards(Vector2(0), Vector2(0, -4), 1), Vector2(0, -1));
}

TEST(VectorMath, ColorMoveTowardsLimitsTheWholeRgbaDistance) {
    // Black and white share alpha 1, so their distance is the square root of 3 and this step is
    // half of it.
    const Color halfway = VectorMath::MoveTowards(Color::Black(), Color::White(), 0.5f * std::sqrt(3.0f));
    EXPECT_NEAR(halfway.r, 0.5f, 1e-6f);
    EXPECT_NEAR(halfway.g, 0.5f, 1e-6f);
    EXPECT_NEAR(halfway.b, 0.5f, 1e-6f);
    EXPECT_EQ(halfway.a, 1.0f);
    const Color fading = VectorMath::MoveTowards(Color::Clear(), Color(0, 0, 0, 1), 0.25f);
    EXPECT_EQ(fading, Color(0, 0, 0, 0.25f));
    EXPECT_EQ(VectorMath::MoveTowards(Color::Red(), Color::Blue(), 10), Color::Blue());
}

TEST(VectorMath, AnglesAreInDegreesAndSignedAboutTheAxis) {
    EXPECT_NEAR(VectorMath::Angle(axis::Forward, axis::Right), 90, 1e-4f);
    EXPECT_NEAR(VectorMath::Angle(axis::Forward, -axis::Forward * 3.0f), 180, 1e-4f);
    EXPECT_NEAR(VectorMath::Angle(axis::Forward, Vector3(1, 0, 1)), 45, 1e-4f);
    // A zero vector has no direction; the angle is 0 instead of NaN.
    EXPECT_EQ(VectorMath::Angle(Vector3(0), axis::Right), 0.0f);
    EXPECT_NEAR(VectorMath::SignedAngle(axis::Forward, axis::Right, axis::Up), 90, 1e-4f);
    EXPECT_NEAR(VectorMath::SignedAngle(axis::Right, axis::Forward, axis::Up), -90, 1e-4f);
    EXPECT_NEAR(VectorMath::Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5, 1e-6f);
}

TEST(VectorMath, ClampMagnitudeAndProjectOnPlane) {
    ExpectNear(VectorMath::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(VectorMath::ClampMagnitude(Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
    // The normal need not have unit length, and a zero normal leaves the vector as it was.
    ExpectNear(VectorMath::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3));
    EXPECT_EQ(VectorMath::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0)), Vector3(1, 2, 3));
}

TEST(VectorMath, SlerpTurnsDirectionAndBlendsLength) {
    const float s = std::sqrt(0.5f);
    // The length blends from 1 to 2, giving 1.5, while the direction turns 45 degrees.
    ExpectNear(VectorMath::Slerp(axis::Forward, axis::Right * 2.0f, 0.5f), Vector3(s, 0, s) * 1.5f);
    ExpectNear(VectorMath::Slerp(axis::Forward, axis::Right, 2.0f), axis::Right);
    // Opposite directions allow many turning planes, so only length and angle are checked.
    const Vector3 half = VectorMath::Slerp(axis::Forward, -axis::Forward, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
    EXPECT_NEAR(VectorMath::Angle(half, axis::Forward), 90, 1e-3f);
}

} // namespace
} // namespace engine
