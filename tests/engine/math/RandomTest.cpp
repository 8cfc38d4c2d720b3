/*
 * Checks the random generator by its limits, its spread and its repeatability. The generator is
 * shared static state, so tests that need a known sequence seed it first with InitState, and the
 * order of draws after that decides the results.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntRangeExcludesMaxAndCoversEveryValueEvenly) {
    Random::InitState(7);
    std::array<int, 10> counts{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const int value = Random::Range(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
        ++counts[value];
    }
    for (int count : counts) {
        // Expects about 2000 hits per value and allows 400 either way. Chance alone strays by
        // roughly 42, so only a real bias fails.
        EXPECT_NEAR(count, kDraws / 10, kDraws / 50);
    }
    for (int i = 0; i < 100; ++i) {
        const int value = Random::Range(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 2);
    }
}

TEST(Random, IntRangeWithEmptySpanReturnsMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // For ints a reversed range counts as empty and gives the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // max - min does not fit in an int here, so a span computed in int would overflow.
        ASSERT_LT(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                  std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::InitState(11);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float value = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        lowest = std::min(lowest, unit);
        highest = std::max(highest, unit);
        // Unlike the int version, the float version accepts reversed ends and draws between them.
        const float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

// Mixes three kinds of draw, so that the comparison fails if one of them uses state that InitState
// does not reset.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Value());
        draws.push_back(Random::OnUnitSphere().x);
    }
    return draws;
}

TEST(Random, SameSeedRepeatsTheSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws();
    Random::InitState(42);
    EXPECT_EQ(Draws(), first);
    Random::InitState(43);
    EXPECT_NE(Draws(), first);
}

TEST(Random, UnitShapesStayOnOrInsideAndSpreadEvenly) {
    Random::InitState(3);
    Vector3 sphereSum(0);
    Vector3 surfaceSum(0);
    Vector2 circleSum(0);
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 inside = Random::InsideUnitSphere();
        const Vector3 surface = Random::OnUnitSphere();
        const Vector2 disc = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(inside), 1.0f);
        ASSERT_NEAR(glm::length(surface), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(disc), 1.0f);
        sphereSum += inside;
        surfaceSum += surface;
        circleSum += disc;
    }
    // The average of evenly spread points approaches the centre, so a lopsided shape shows as a
    // mean far from zero.
    EXPECT_LT(glm::length(sphereSum / float(kDraws)), 0.05f);
    EXPECT_LT(glm::length(surfaceSum / float(kDraws)), 0.05f);
    EXPECT_LT(glm::length(circleSum / float(kDraws)), 0.05f);
}

} // namespace
} // namespace engine
