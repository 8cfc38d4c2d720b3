#include "autoplay/player/AutoplayStreets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using content::AutoplayStreets;
using engine::Vector3;

/// Three roads each way, 100 m apart, lanes 2 m either side of the middle.
const AutoplayStreets kGrid{3, 100.0f, 2.0f};

/// Metres from `v` to the nearest road middle line of the test grid.
float OffLine(float v) {
    return std::abs(v - std::round(v / 100.0f) * 100.0f);
}

TEST(AutoplayStreets, NearestRoadPointIsOnTheCloserRoad) {
    struct Case {
        Vector3 point, road;
    };
    const Case cases[] = {
        {{30, 0, 5}, {30, 0, 0}},       // beside the road along x
        {{96, 0, 40}, {100, 0, 40}},    // beside the road along z
        {{-20, 0, 250}, {0, 0, 200}},   // outside the grid: its corner
        {{130, 0, 160}, {100, 0, 160}}, // inside a block: its nearer side
    };
    for (const Case& c : cases) {
        const Vector3 road = kGrid.Nearest(c.point);
        EXPECT_NEAR(road.x, c.road.x, 1e-3f);
        EXPECT_NEAR(road.z, c.road.z, 1e-3f);
    }
}

TEST(AutoplayStreets, RouteKeepsToTheStreetsAndEndsBesideTheTarget) {
    // From the middle of a block to the far side of another: no stretch cuts across a block.
    const Vector3 from{140, 0, 30};
    const Vector3 to{60, 0, 170};
    const std::vector<Vector3> route = kGrid.Route(from, {0, 0, 1}, to);
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front(), from);
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        const Vector3& a = route[i];
        const Vector3& b = route[i + 1];
        const bool alongX = std::abs(a.z - b.z) < 1e-3f;
        const bool alongZ = std::abs(a.x - b.x) < 1e-3f;
        ASSERT_TRUE(alongX || alongZ) << "stretch " << i << " runs square to the grid";
        EXPECT_NEAR(alongX ? OffLine(a.z) : OffLine(a.x), 2.0f, 1e-3f) << "stretch " << i << " is in a lane";
    }
    const Vector3 road = kGrid.Nearest(to);
    EXPECT_LT(std::hypot(route.back().x - road.x, route.back().z - road.z), 2.0f + 1e-3f);
}

TEST(AutoplayStreets, DrivesOnTheRightHandLane) {
    struct Case {
        Vector3 from, to;
        float laneZ; // the lane along x the route drives on
    };
    const Case cases[] = {
        {{10, 0, 0}, {90, 0, 0}, -2.0f}, // toward +x: right is -z
        {{90, 0, 0}, {10, 0, 0}, 2.0f},  // toward -x: right is +z
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> route = kGrid.Route(c.from, c.to - c.from, c.to);
        ASSERT_GE(route.size(), 2u);
        EXPECT_NEAR(route.back().z, c.laneZ, 1e-3f);
    }
}

TEST(AutoplayStreets, PrefersTheWayThatNeedsNoTurningRound) {
    // From the middle of the road along x to the middle of the next one: round either end is as
    // long, so the truck's heading decides.
    const Vector3 from{50, 0, 0};
    const Vector3 to{50, 0, 100};
    for (const float heading : {1.0f, -1.0f}) {
        const std::vector<Vector3> route = kGrid.Route(from, {heading, 0, 0}, to);
        ASSERT_GE(route.size(), 3u);
        EXPECT_GT((route[2].x - from.x) * heading, 0.0f) << "heading " << heading;
    }
}

} // namespace
