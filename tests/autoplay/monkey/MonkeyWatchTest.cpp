/*
 * Feeds a MonkeyWatch hand-made sights and reads its verdict from failure(), which stays empty
 * while nothing is wrong. Three things are checked: an error in the log, a player too long outside
 * the ground area, and a state that shows no button for too long. Game time is the sum of the
 * steps passed to Look, so a minute of play costs no waiting. Each scenario starts with a new
 * watch, because a verdict and its counts belong to one watch.
 */
#include "autoplay/monkey/MonkeyWatch.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using content::MonkeySight;
using content::MonkeyWatch;

/// A 100 m square of ground whose top is at height 0.
const engine::Bounds kArea({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});

/// Looks `seconds` long in steps of a quarter second.
void LookFor(MonkeyWatch& watch, float seconds, const std::string& state, bool button,
             std::optional<MonkeySight::Player> player) {
    // A quarter is exact in binary, so the steps add up without drift: 9.5 s gives 38 looks and
    // 10.5 s gives 42.
    for (float t = 0.0f; t < seconds; t += 0.25f) {
        watch.Look(0.25f, state, button, player, kArea);
    }
}

TEST(MonkeyWatch, FailsOnTheFirstErrorInTheLogButNotOnWarnings) {
    MonkeyWatch watch;
    engine::Log::Warning("a warning is allowed");
    EXPECT_EQ(watch.failure(), "");
    engine::Log::Error("the first fault");
    engine::Log::Error("the second fault");
    // The first error stays the verdict; a later one must not replace it, since it may only follow
    // from the first.
    EXPECT_EQ(watch.failure(), "the game logged an error: the first fault");
}

TEST(MonkeyWatch, AllowsTenSecondsOutOfTheWorldInARow) {
    struct Case {
        const char* what;
        engine::Vector3 at;
        float seconds;
        bool fails;
    };
    // The area reaches 50 m from its centre, so x = 60 and z = -51 are both outside. Height counts
    // downwards only: 3 m below the ground is out, 40 m above it is not.
    const Case cases[] = {
        {"on the ground", {10.0f, 0.0f, -20.0f}, 30.0f, false},
        {"off the edge briefly", {60.0f, 0.0f, 0.0f}, 9.5f, false},
        {"off the edge too long", {60.0f, 0.0f, 0.0f}, 10.5f, true},
        {"beyond the far side", {0.0f, 0.0f, -51.0f}, 11.0f, true},
        {"fallen through the ground", {0.0f, -3.0f, 0.0f}, 11.0f, true},
        {"high above the ground", {0.0f, 40.0f, 0.0f}, 30.0f, false},
    };
    for (const Case& c : cases) {
        MonkeyWatch watch;
        // A button is shown throughout, which keeps the stuck count out of these cases.
        LookFor(watch, c.seconds, "4", true, MonkeySight::Player{c.at, false});
        EXPECT_EQ(!watch.failure().empty(), c.fails) << c.what << ": " << watch.failure();
    }
}

TEST(MonkeyWatch, ASpellBackOnTheGroundStartsTheCountAgain) {
    MonkeyWatch watch;
    const MonkeySight::Player out{{70.0f, 0.0f, 0.0f}, true};
    LookFor(watch, 8.0f, "4", true, out);
    // Without this second on the ground the two spells would add up to 16 s and fail.
    LookFor(watch, 1.0f, "4", true, MonkeySight::Player{{0.0f, 0.0f, 0.0f}, true});
    LookFor(watch, 8.0f, "4", true, out);
    EXPECT_EQ(watch.failure(), "");
    // The longest single spell is reported, not the total of both.
    EXPECT_NEAR(watch.longestOutOfWorld_s(), 8.0f, 0.01f);
}

TEST(MonkeyWatch, FailsAfterAMinuteInAStateWithNoWayOut) {
    MonkeyWatch watch;
    LookFor(watch, 59.0f, "3 | Mission Map", false, std::nullopt);
    EXPECT_EQ(watch.failure(), "");
    // Brings the total to 61 s in the same state, so the count has to run on across separate
    // calls.
    LookFor(watch, 2.0f, "3 | Mission Map", false, std::nullopt);
    EXPECT_NE(watch.failure().find("3 | Mission Map"), std::string::npos) << watch.failure();
}

TEST(MonkeyWatch, AButtonOrAChangeOfStateResetsTheStuckCount) {
    MonkeyWatch watch;
    LookFor(watch, 50.0f, "3 | Mission Map", false, std::nullopt);
    // Splits 100 s in one state into two spells of 50 s, each under the minute.
    LookFor(watch, 0.5f, "3 | Mission Map", true, std::nullopt);
    LookFor(watch, 50.0f, "3 | Mission Map", false, std::nullopt);
    LookFor(watch, 50.0f, "3", false, std::nullopt);
    EXPECT_EQ(watch.failure(), "");
}

TEST(MonkeyWatch, EscThatLeavesAStateCountsAsItsWayOut) {
    MonkeyWatch watch;
    watch.PressedEsc("3 | Settings Menu");
    LookFor(watch, 0.5f, "3 | Settings Menu", false, std::nullopt);
    // The state changes after Esc, which proves the way out; the 90 s that follow would otherwise
    // fail.
    LookFor(watch, 0.5f, "3", false, std::nullopt);
    LookFor(watch, 90.0f, "3 | Settings Menu", false, std::nullopt);
    EXPECT_EQ(watch.failure(), "");

    // Here Esc is pressed but the state never changes, so it earns no allowance.
    MonkeyWatch unanswered;
    unanswered.PressedEsc("3 | Clothes Menu");
    LookFor(unanswered, 90.0f, "3 | Clothes Menu", false, std::nullopt);
    EXPECT_NE(unanswered.failure(), "");
}

} // namespace
