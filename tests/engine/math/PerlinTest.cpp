/*
 * Checks the noise function by its properties more than by exact values: its range, its spread,
 * its continuity and its independence from the random generator.
 */
#include "engine/math/Perlin.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PerlinNoise, StaysInUnitRangeAndVaries) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (float x = -60.0f; x < 60.0f; x += 0.37f) {
        for (float y = -60.0f; y < 60.0f; y += 0.41f) {
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << "," << y;
            ASSERT_LE(n, 1.0f) << x << "," << y;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    // Guards against noise that stays in range only because it hardly moves from the middle.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::infinity(), 1.0f), 0.5f);
    // Coordinates this large do not fit a 32-bit cell index, yet the result must stay in range.
    const float far = PerlinNoise(1e20f, -3e9f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

TEST(PerlinNoise, IsContinuousAcrossCellBorders) {
    constexpr float kStep = 1e-3f;
    // 0.25 is exact in binary, so the loop lands on whole numbers without drift.
    for (float x = -5.0f; x < 5.0f; x += 0.25f) {
        for (float y = -5.0f; y < 5.0f; y += 0.25f) {
            // The grid hits every cell border, so each pair straddles one.
            EXPECT_NEAR(PerlinNoise(x - kStep, y), PerlinNoise(x + kStep, y), 0.01f) << x << "," << y;
            EXPECT_NEAR(PerlinNoise(x, y - kStep), PerlinNoise(x, y + kStep), 0.01f) << x << "," << y;
        }
    }
}

TEST(PerlinNoise, DoesNotDependOnTheRandomSeed) {
    Random::InitState(1);
    const float first = PerlinNoise(3.3f, 7.9f);
    Random::InitState(999);
    // Advances the generator too, so that neither the seed nor the position in the sequence can
    // matter.
    Random::Value();
    EXPECT_EQ(PerlinNoise(3.3f, 7.9f), first);
    EXPECT_NE(PerlinNoise(3.3f, 7.9f), PerlinNoise(7.9f, 3.3f));
}

} // namespace
} // namespace engine
