/*
 * Pins down scalar helpers for rounding, angles, interpolation, wrapping, smoothing and gamma
 * curves. Many cases sit at edges, such as exact ties, equal ends, NaN, negative times and a zero
 * time step. Exact comparisons mark results that must not be off by even a rounding error.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundHalfToEvenSendsTiesToTheEvenNeighbour) {
    struct Case {
        float value;
        float expected;
    };
    // A tie goes to the even side, so 2.5 gives 2 and 3.5 gives 4. 2.4999998 is the float just
    // below 2.5 and is no tie, while 8388607.5 is the largest float that still has a half and
    // rounds to the even 8388608.
    const Case cases[] = {
        {0.5f, 0},  {1.5f, 2},  {2.5f, 2},       {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},           {-2.5f, -2},
        {0.49f, 0}, {0.51f, 1}, {2.4999998f, 2}, {-3.7f, -4}, {7.0f, 7},  {8388607.5f, 8388608}, {0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfToEven(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(Mathf, RoundToIntSaturatesInsteadOfOverflowing) {
    // Converting NaN or a float outside the int range is undefined behaviour in C++, so these
    // results must come from explicit checks.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // The difference is wrapped by whole turns: 350 - 10 = 340 becomes -20. Exactly half a turn
    // stays positive, so 540 gives 180, while 181 gives -179.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},     {0, 540, 180},
                          {-720, 90, 90}, {0, -190, 170}, {45, 45 + 720, 0}, {0, 181, -179}};
    for (const Case& c : cases) {
        const float delta = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_GE(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(Mathf, MoveTowardsAngleCrossesZeroWithoutGoingTheLongWay) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    // The step of 30 exceeds the 20 degrees left, so the target itself comes back as 10, not as
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(0, 90, 0), 0);
    // Results are not wrapped: 350 plus half of 20 is 360. The factor 2.0 in the next case is
    // clamped to 1, giving 10 - 20 = -10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 2.0f), -10);
}

TEST(Mathf, InverseLerpIsZeroForEqualEnds) {
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 2), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    // (2.5 - 10) / (0 - 10) = 0.75, so reversed ends are allowed.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, -5), 0.0f);
}

TEST(Mathf, LerpClampsWhileLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, -1.0f), 0.0f);
}

TEST(Mathf, MoveTowardsStopsExactlyOnTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.1f, 0.3f, 100), 0.3f);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeAndLargeTimes) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2), 1.5f);
    // With length 2 a full cycle takes 4: 5.5 wraps to 1.5 on the way up, and -1 wraps to 3, which
    // is 1 on the way back.
    const float pingPong[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5.5f, 1.5f}, {-1, 1}};
    for (const auto& c : pingPong) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c[0], 2), c[1]) << c[0];
    }
}

TEST(Mathf, SignClampAndApproximately) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(1.2f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
    float position = 0.0f;
    float velocity = 0.0f;
    float previous = position;
    for (int step = 0; step < 200; ++step) {
        // velocity is passed by reference and carries the motion from one call to the next. 200
        // steps of 0.02 cover 4 seconds against a smoothing time of 0.3.
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_GE(position, previous);
        ASSERT_LE(position, 10.0f);
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndZeroDelta) {
    float position = 0.0f;
    float velocity = 0.0f;
    for (int step = 0; step < 50; ++step) {
        position = Mathf::SmoothDamp(position, 100.0f, velocity, 0.1f, 2.0f, 0.02f);
    }
    // 50 steps of 0.02 at a top speed of 2 can cover at most 2 units, plus rounding.
    EXPECT_LE(position, 2.0f * 50 * 0.02f + 1e-4f);
    EXPECT_GT(position, 1.5f);
    velocity = 3.0f;
    // No time passes in this call, so neither position nor velocity may change.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 100.0f, velocity, 0.1f, 2.0f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, GammaCurvesFollowSrgbAndInvertEachOther) {
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.5f), 0.735357f, 1e-5f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    // Below about 0.0031308 the sRGB curve is a straight line of slope 12.92, so 0.001 gives
    // 0.01292.
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.001f), 0.01292f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(Mathf::GammaToLinearSpace(-0.2f), 0.0f);
    for (float v : {0.0f, 0.002f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(Mathf::GammaToLinearSpace(Mathf::LinearToGammaSpace(v)), v, 1e-5f) << v;
    }
}

} // namespace
} // namespace engine
