/*
 * Checks where a waypoint places a walker across its width, and which waypoint a navigator chooses
 * once its walker arrives. The navigator tests put the walker on its first waypoint, so the first
 * frame already counts as an arrival and triggers a choice. The choice shows up in the navigator's
 * current waypoint and direction and in the destination handed to the walker. The last test lets
 * the walker cover a linked chain on foot, which ties arrival, choice and walking together.
 */
#include "CityScene.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using city_testing::CityTest;

TEST_F(CityTest, WaypointPositionLiesAcrossTheWalkwayAlongItsRightAxis) {
    game::Waypoint* waypoint = MakeWaypoint({10, 0, 5}, nullptr, 4.0f);
    waypoint->transform()->SetRotation(engine::QuaternionMath::Euler(0, 90, 0)); // right axis is -z
    float lowest = 100.0f;
    float highest = -100.0f;
    // Each call draws a new point. With a width of 4 around z = 5 the range is 3 to 7; the last
    // two checks make sure that the draws reach near both edges, which a spread of 4 to 6 would
    // fail.
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = waypoint->GetPosition();
        EXPECT_NEAR(p.x, 10.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        lowest = std::min(lowest, p.z);
        highest = std::max(highest, p.z);
    }
    EXPECT_GE(lowest, 3.0f - 1e-4f);
    EXPECT_LE(highest, 7.0f + 1e-4f);
    EXPECT_LT(lowest, 3.5f);
    EXPECT_GT(highest, 6.5f);
}

// One situation at a waypoint and the choice it must lead to. Direction 0 follows `nextWaypoint`
// and 1 follows `previousWaypont`; at the end of a chain the direction flips, unless a branch is
// taken.
struct NavigationCase {
    const char* label;
    int direction;
    bool hasNext;
    bool hasPrevious;
    int branchCount;
    float branchRatio;
    const char* expected; // "next", "previous" or "branch"
    int expectedDirection;
};

class NavigatorChoice : public CityTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigatorChoice, OnArrival) {
    const NavigationCase& c = GetParam();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(7);
    game::Waypoint* current = MakeWaypoint({0, 0, 0});
    game::Waypoint* next = MakeWaypoint({0, 0, 10});
    game::Waypoint* previous = MakeWaypoint({0, 0, -10});
    // Both neighbours exist in every case but are linked only on request, so a wrong choice can
    // still be compared with them.
    if (c.hasNext) {
        current->nextWaypoint = next;
    }
    if (c.hasPrevious) {
        current->previousWaypont = previous;
    }
    std::vector<game::Waypoint*> branches;
    for (int b = 0; b < c.branchCount; ++b) {
        branches.push_back(MakeWaypoint({10.0f + b, 0, 0}));
        current->branches.push_back(branches.back());
    }
    // A ratio of 1 makes a branch certain, while -1 lies below even a draw of 0 and rules it out
    // although three branches exist.
    current->branchRatio = c.branchRatio;

    game::PersonController* walker = MakeWalker({0, 0, 0});
    auto* navigator = walker->gameObject()->AddComponent<game::WaypointNavigator>();
    navigator->currentWaypoint = current;
    navigator->direction = c.direction;
    Frame(); // the walker stands on its first waypoint, so it arrives and moves on at once

    const game::Waypoint* chosen = navigator->currentWaypoint.Get();
    const std::string expected = c.expected;
    if (expected == "branch") {
        EXPECT_NE(std::find(branches.begin(), branches.end(), chosen), branches.end()) << c.label;
    } else {
        EXPECT_EQ(chosen, expected == "next" ? next : previous) << c.label;
    }
    EXPECT_EQ(navigator->direction, c.expectedDirection) << c.label;
    // The new target is at least 10 away, so the arrival flag must have been cleared again in the
    // same frame.
    EXPECT_FALSE(walker->reachedDestination) << c.label;
    // These waypoints have zero width, so the drawn point is the waypoint's own position and can
    // be compared exactly.
    EXPECT_EQ(walker->destination, chosen->transform()->position()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    WaypointNavigator, NavigatorChoice,
    ::testing::Values(NavigationCase{"forward", 0, true, true, 0, 0.5f, "next", 0},
                      NavigationCase{"backward", 1, true, true, 0, 0.5f, "previous", 1},
                      NavigationCase{"forward end reverses", 0, false, true, 0, 0.5f, "previous", 1},
                      NavigationCase{"backward end reverses", 1, true, false, 0, 0.5f, "next", 0},
                      NavigationCase{"sure branch forward", 0, true, true, 1, 1.0f, "branch", 0},
                      NavigationCase{"sure branch backward", 1, true, true, 1, 1.0f, "branch", 1},
                      NavigationCase{"branch at a chain end", 0, false, true, 1, 1.0f, "branch", 0},
                      NavigationCase{"no branch at ratio below every draw", 0, true, true, 3, -1.0f, "next",
                                     0}),
    [](const auto& info) {
        std::string name = info.param.label;
        // Test names may not contain spaces: "forward end reverses" becomes
        // "forward_end_reverses".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(CityTest, NavigatorPicksEveryBranchOfAWaypoint) {
    game::Waypoint* current = MakeWaypoint({0, 0, 0});
    current->branchRatio = 1.0f;
    std::vector<game::Waypoint*> branches = {MakeWaypoint({5, 0, 0}), MakeWaypoint({-5, 0, 0}),
                                             MakeWaypoint({0, 0, 5})};
    for (game::Waypoint* branch : branches) {
        current->branches.push_back(branch);
        // Each branch leads straight back with certainty, so the walker alternates between the
        // centre and a branch. The 60 rounds below thus give about 30 picks among the three.
        branch->branches.push_back(current);
        branch->branchRatio = 1.0f;
    }
    game::PersonController* walker = MakeWalker({0, 0, 0});
    auto* navigator = walker->gameObject()->AddComponent<game::WaypointNavigator>();
    navigator->currentWaypoint = current;
    Frame();
    std::set<const game::Waypoint*> seen;
    for (int i = 0; i < 60; ++i) {
        // Setting the flag and moving the walker onto its target replaces the walk, so each frame
        // makes one choice.
        walker->reachedDestination = true;
        walker->transform()->SetPosition(navigator->currentWaypoint->transform()->position());
        Frame();
        if (navigator->currentWaypoint.Get() != current) {
            seen.insert(navigator->currentWaypoint.Get());
        }
    }
    EXPECT_EQ(seen.size(), branches.size());
}

TEST_F(CityTest, WalkerWalksAChainToItsEndAndBack) {
    game::Waypoint* a = MakeWaypoint({0, 0, 0});
    game::Waypoint* b = MakeWaypoint({0, 0, 3});
    game::Waypoint* c = MakeWaypoint({0, 0, 6});
    Link(a, b);
    Link(b, c);
    game::PersonController* walker = MakeWalker({0, 0, 0});
    // A half turn takes a quarter of a second at this rate, so the walker reverses without a wide
    // curve.
    walker->rotationSpeed = 720.0f;
    walker->movementSpeed = 3.0f;
    auto* navigator = walker->gameObject()->AddComponent<game::WaypointNavigator>();
    navigator->currentWaypoint = a;
    navigator->direction = 0;
    std::vector<const game::Waypoint*> visited;
    // The frame limit, 12 s at 60 frames a second, makes a stuck walker fail the comparison below
    // instead of looping forever.
    for (int frame = 0; frame < 60 * 12 && visited.size() < 5; ++frame) {
        const game::Waypoint* before = navigator->currentWaypoint.Get();
        Frame();
        if (navigator->currentWaypoint.Get() != before) {
            visited.push_back(navigator->currentWaypoint.Get());
        }
    }
    const std::vector<const game::Waypoint*> expected = {b, c, b, a, b};
    EXPECT_EQ(visited, expected);
}

} // namespace
