/*
 * Plays the truck for an AutoplayDriver: each Drive call passes a position, a heading, a speed and
 * a frame time, and the tests check the keys that come back. Nothing moves unless a test passes a
 * new position, so repeating one position is how a truck gets stuck. The cycle under test is
 * Follow, driving, backing up once stuck, then needsRoute until Follow is called again.
 */
#include "autoplay/player/AutoplayDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using content::AutoplayDriver;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
const Vector3 kNorth{0, 0, 1};

AutoplayDriver Along(std::vector<Vector3> route) {
    AutoplayDriver driver;
    driver.Follow(std::move(route));
    return driver;
}

/// Drives frames standing still at `at`; the keys of the last one.
AutoplayDriver::Keys StandFor(AutoplayDriver& driver, Vector3 at, float seconds) {
    AutoplayDriver::Keys keys;
    // The driver is called once per frame because it measures stuck and reversing time from the
    // frame times it is given.
    for (float t = 0.0f; t < seconds; t += kFrame) {
        keys = driver.Drive(at, kNorth, 0.0f, kFrame);
    }
    return keys;
}

TEST(AutoplayDriver, SteersTowardTheRouteAndKeepsToItsLine) {
    struct Case {
        Vector3 at;
        bool left, right;
    };
    // A long straight route: a truck 3 m beside its line is put back on it, though the far end lies
    // almost dead ahead.
    const Case cases[] = {
        {{0, 0, 50}, false, false},
        {{-3, 0, 50}, false, true},
        {{3, 0, 50}, true, false},
    };
    // At x = 3, z = 50 the far end is 250 m ahead and under one degree off the heading, so aiming
    // at it would hardly steer. The expected key shows that the distance from the line counts.
    for (const Case& c : cases) {
        AutoplayDriver driver = Along({{0, 0, 0}, {0, 0, 300}});
        const AutoplayDriver::Keys keys = driver.Drive(c.at, kNorth, 20.0f, kFrame);
        EXPECT_TRUE(keys.forward);
        EXPECT_FALSE(keys.back);
        EXPECT_EQ(keys.left, c.left) << c.at.x;
        EXPECT_EQ(keys.right, c.right) << c.at.x;
    }
}

TEST(AutoplayDriver, ATruckMakingHeadwayIsNeverTakenForStuck) {
    AutoplayDriver driver = Along({{0, 0, 0}, {0, 0, 300}});
    Vector3 at{0, 0, 0};
    for (float t = 0.0f; t < 20.0f; t += kFrame) {
        // Moves about 17 mm per frame, so progress has to be judged over a longer time than one
        // frame. The 3.6 km/h passed below is the same 1 m/s.
        at.z += 1.0f * kFrame; // 1 m/s, slow but going
        ASSERT_FALSE(driver.Drive(at, kNorth, 3.6f, kFrame).back) << "at " << t << " s";
    }
    EXPECT_EQ(driver.stuckCount(), 0);
}

TEST(AutoplayDriver, BacksUpWithTheWheelTheOtherWayWhenStuckThenAsksForANewRoute) {
    // The route bends right, so the wheel was turned right when the truck ran into something.
    AutoplayDriver driver = Along({{0, 0, 0}, {20, 0, 10}});
    const Vector3 wall{0, 0, 0};
    // Fixes the starting side: the route's end lies about 63 degrees to the right, so left in the
    // next check really means the opposite way.
    ASSERT_TRUE(driver.Drive(wall, kNorth, 0.0f, kFrame).right);
    // The extra 0.1 s is about six frames, enough to pass the limit despite rounding while the
    // backing up is still under way.
    const AutoplayDriver::Keys keys = StandFor(driver, wall, AutoplayDriver::kStuck_s + 0.1f);
    EXPECT_TRUE(keys.back);
    EXPECT_FALSE(keys.forward);
    EXPECT_TRUE(keys.left) << "the wheel goes the other way";
    EXPECT_EQ(driver.stuckCount(), 1);
    EXPECT_FALSE(driver.needsRoute());

    // Covering the reverse distance ends the backing up, well before its time limit.
    const Vector3 backed{0, 0, -AutoplayDriver::kReverse_m};
    driver.Drive(backed, kNorth, 5.0f, kFrame);
    EXPECT_TRUE(driver.needsRoute());
    EXPECT_FALSE(driver.Drive(backed, kNorth, 0.0f, kFrame).forward) << "no driving without a route";

    driver.Follow({backed, {0, 0, 100}});
    EXPECT_FALSE(driver.needsRoute());
    EXPECT_TRUE(driver.Drive(backed, kNorth, 0.0f, kFrame).forward);
}

TEST(AutoplayDriver, BackingUpEndsWhenSomethingBehindStopsIt) {
    AutoplayDriver driver = Along({{0, 0, 0}, {0, 0, 100}});
    StandFor(driver, {0, 0, 0}, AutoplayDriver::kStuck_s + 0.1f);
    ASSERT_EQ(driver.stuckCount(), 1);
    // The truck has not moved, so the distance is never covered and only the time limit can end
    // the reversing.
    StandFor(driver, {0, 0, 0}, AutoplayDriver::kReverse_s + 0.1f);
    EXPECT_TRUE(driver.needsRoute());
}

TEST(AutoplayDriver, StuckAgainTheWheelGoesTheOtherWayRound) {
    AutoplayDriver driver = Along({{0, 0, 0}, {20, 0, 10}});
    const Vector3 wall{0, 0, 0};
    const bool first = StandFor(driver, wall, AutoplayDriver::kStuck_s + 0.1f).left;
    // Finishes the first backing up, so that the next stuck spell is counted as a new one.
    StandFor(driver, wall, AutoplayDriver::kReverse_s + 0.1f);
    // The same route again, so only the driver's memory of the first attempt can change the side.
    // The stuck count also survives Follow, as the final check of 2 shows.
    driver.Follow({wall, {20, 0, 10}});
    const AutoplayDriver::Keys second = StandFor(driver, wall, AutoplayDriver::kStuck_s + 0.1f);
    ASSERT_TRUE(second.back);
    EXPECT_NE(second.left, first);
    EXPECT_EQ(driver.stuckCount(), 2);
}

} // namespace
