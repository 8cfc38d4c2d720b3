#include "autoplay/player/AutoplaySteering.h"

#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using content::AutoplaySteering;
using engine::Vector2;
using engine::Vector3;

TEST(AutoplaySteering, StickIsMeasuredInTheCameraFrame) {
    struct Case {
        Vector3 forward, right, to;
        Vector2 stick;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 10}, {0, 1}},         // straight ahead: stick up
        {{0, 0, 1}, {1, 0, 0}, {-5, 0, 0}, {-1, 0}},        // to the left
        {{1, 0, 0}, {0, 0, -1}, {0, 0, 10}, {-1, 0}},       // camera looks along +x: +z is to its left
        {{0, -0.6f, 0.8f}, {1, 0, 0}, {0, 3, -4}, {0, -1}}, // pitched camera, target behind and above
    };
    for (const Case& c : cases) {
        const Vector2 stick = AutoplaySteering::StickToward({0, 0, 0}, c.to, c.forward, c.right);
        EXPECT_NEAR(stick.x, c.stick.x, 1e-4f);
        EXPECT_NEAR(stick.y, c.stick.y, 1e-4f);
    }
    EXPECT_EQ(AutoplaySteering::StickToward({1, 0, 1}, {1, 5, 1}, {0, 0, 1}, {1, 0, 0}), Vector2(0.0f))
        << "a point straight above needs no walking";
}

TEST(AutoplaySteering, WayRoundGoesRoundTheNearerEndOfWhatStandsInTheWay) {
    // A truck 10 m long across the way: x from -1 to 1, z from -5 to 5; 1 m to spare.
    const engine::Bounds truck({0, 1, 0}, {2, 2, 10});
    struct Case {
        Vector3 from, to;
        std::vector<Vector3> way;
    };
    const Case cases[] = {
        {{-3, 0, 2}, {6, 0, 2}, {{-2, 0, 6}, {2, 0, 6}}},     // nearer the far end: round that end
        {{-3, 0, -3}, {3, 0, -4}, {{-2, 0, -6}, {2, 0, -6}}}, // nearer the near end
        {{-2, 0, 9}, {2, 0, 3}, {{2, 0, 6}}},                 // beyond the end: one corner will do
        {{1.1f, 0, 0}, {-6, 0, 1}, {{2, 0, 6}, {-2, 0, 6}}},  // right beside it, inside the margin
        {{3, 0, 0}, {3, 0, 20}, {}},                          // alongside: the way is clear
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> way = AutoplaySteering::WayRound(truck, c.from, c.to, 1.0f);
        ASSERT_EQ(way.size(), c.way.size()) << c.from.x << "," << c.from.z;
        for (std::size_t i = 0; i < way.size(); ++i) {
            EXPECT_NEAR(way[i].x, c.way[i].x, 1e-4f) << c.from.x << "," << c.from.z;
            EXPECT_NEAR(way[i].z, c.way[i].z, 1e-4f) << c.from.x << "," << c.from.z;
            EXPECT_EQ(way[i].y, c.from.y);
        }
    }
}

TEST(AutoplaySteering, TurnIsPositiveToTheRight) {
    EXPECT_NEAR(AutoplaySteering::TurnToward({0, 0, 1}, {0, 0, 0}, {10, 0, 10}), 45.0f, 1e-3f);
    EXPECT_NEAR(AutoplaySteering::TurnToward({0, 0, 1}, {0, 0, 0}, {-10, 4, 0}), -90.0f, 1e-3f);
}

TEST(AutoplaySteering, TiltIsPositiveWhenTheTargetLiesHigherThanTheAim) {
    struct Case {
        Vector3 direction, to;
        float tilt;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 4, 4}, 45.0f},   // level aim, a window above: tilt up
        {{0, -1, 1}, {0, 0, 4}, 45.0f},  // aimed down at the ground, target level
        {{0, 0, 1}, {3, -3, 0}, -45.0f}, // heading does not matter, only height
        {{1, 0, 0}, {0, 0, 5}, 0.0f},    // level with the nozzle
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AutoplaySteering::PitchToward(c.direction, {0, 0, 0}, c.to), c.tilt, 1e-3f);
    }
}

TEST(AutoplaySteering, NextCornerMovesOnOnlyPastCornersWithinReach) {
    const std::vector<Vector3> corners{{0, 0, 0}, {0, 0, 20}, {3, 0, 22}, {20, 0, 22}};
    EXPECT_EQ(AutoplaySteering::NextCorner(corners, 1, {0, 0, 1}, 7.0f), 1u);
    EXPECT_EQ(AutoplaySteering::NextCorner(corners, 1, {0, 0, 16}, 7.0f), 3u)
        << "the corner 6 m past the reached one is within reach too";
    EXPECT_EQ(AutoplaySteering::NextCorner(corners, 3, {20, 0, 22}, 7.0f), 3u) << "the last corner stays";
    EXPECT_EQ(AutoplaySteering::NextCorner(corners, 1, {0, 0, 0}, 7.0f), 1u)
        << "a corner already passed is not gone back to";
}

} // namespace
