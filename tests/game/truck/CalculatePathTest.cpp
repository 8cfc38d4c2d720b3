/*
 * Exercises the route line that leads the player to a mission site, on a flat navigation mesh.
 * Each test places the player and the site, calls CreatePath or sets the references directly,
 * advances time, and then reads the line's points and the two flags pathCreated and
 * playerOnQuestPlace. The refresh timer ties the tests together: the first refresh comes one frame
 * after CreatePath and later ones about ten seconds apart, so the simulated times are chosen to
 * fall just before or after one. The last tests cover the fire station button and the static inCar
 * flag.
 */
#include "game/truck/CalculatePath.h"

#include "support/DevShortcutsOn.h"
#include "support/TestWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"

#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using game::CalculatePath;

class CalculatePathTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            world.Service<engine::NavMesh>().Build({engine::NavMeshSource::Quad({0, 0, 0}, {120, 120})}));
        engine::SceneObject* holder = Make("route");
        holder->transform()->SetPosition(offset);
        route = holder->AddComponent<CalculatePath>();
        route->pathRenderer = holder->AddComponent<engine::LineRenderer>();
        // Points are therefore relative to the holder, which is shifted by offset. The corner (40,
        // 0, 30) has to be stored as (30, 0, 35), so a route that forgot the conversion would
        // fail.
        route->pathRenderer->useWorldSpace = false;
        button = Make("fire house button");
        route->fireHouseButton = button->AddComponent<engine::Button>();
        player = Make("firefighter")->transform();
        site = Make("site")->transform();
        site->SetPosition({40, 0, 30});
        // Lets the component start before the test body. That start also resets the static inCar,
        // which may still be set from an earlier test.
        Frame();
    }

    // An empty quest is enough, since the route only needs one to exist. Without it the next
    // refresh takes the line down.
    void StartMission() { game::QuestSystem::Instance()->currentQuest = std::make_shared<game::Quest>(); }
    /// The line's first point in world space.
    Vector3 LineStart() { return route->pathRenderer->GetPosition(0) + offset; }
    int LinePoints() { return route->pathRenderer->positionCount(); }
    engine::ScriptedInput& script() { return world.Service<engine::InputSystem>().scripted(); }

    const Vector3 offset{10, 0, -5};
    CalculatePath* route = nullptr;
    engine::SceneObject* button = nullptr;
    engine::Transform* player = nullptr;
    engine::Transform* site = nullptr;
};

// Height is left out of the comparison, and 0.3 allows for small shifts on the mesh.
void ExpectGroundNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.3f);
    EXPECT_NEAR(actual.z, expected.z, 0.3f);
}

TEST_F(CalculatePathTest, CreatePathDrawsTheRouteInTheDrawersSpace) {
    StartMission();
    route->CreatePath(player, site);
    EXPECT_TRUE(route->pathCreated);
    EXPECT_FALSE(route->playerOnQuestPlace);
    ASSERT_GE(LinePoints(), 2);
    // Line and path must have the same number of points, or the loop below would read past the end
    // of the shorter one.
    ASSERT_EQ(static_cast<std::size_t>(LinePoints()), route->path.corners().size());
    for (int i = 0; i < LinePoints(); ++i) {
        const Vector3 corner = route->path.corners()[static_cast<std::size_t>(i)];
        const Vector3 drawn = route->pathRenderer->GetPosition(i);
        EXPECT_NEAR(glm::length(drawn - (corner - offset)), 0.0f, 1e-4f) << i;
    }
    ExpectGroundNear(LineStart(), {0, 0, 0});
    ExpectGroundNear(route->pathRenderer->GetPosition(LinePoints() - 1) + offset, {40, 0, 30});
}

// Moving the player has no effect until a refresh is due. The 9.5 seconds end before the next one
// and the extra second carries the test past it, which pins the interval without relying on an
// exact frame.
TEST_F(CalculatePathTest, RouteIsRefreshedTheNextFrameAndThenEveryInterval) {
    StartMission();
    route->CreatePath(player, site);
    player->SetPosition({-20, 0, 0});
    Frame();
    ExpectGroundNear(LineStart(), {-20, 0, 0});

    player->SetPosition({-30, 0, 10});
    Simulate(9.5f);
    ExpectGroundNear(LineStart(), {-20, 0, 0});
    Simulate(1.0f);
    ExpectGroundNear(LineStart(), {-30, 0, 10});
    EXPECT_TRUE(route->pathCreated);
}

// The limit is 2 units and inclusive: x = 42 is exactly 2 from the site at x = 40. In the last
// case the player is 1.5 away and 1.5 up, about 2.12 in all, so the route stays even though the
// ground distance is below the limit.
TEST_F(CalculatePathTest, ArrivalIsMeasuredInThreeDimensionsToTheSite) {
    struct Case {
        Vector3 player;
        bool removed;
    };
    const std::vector<Case> cases = {
        {{41.9f, 0, 30}, true},
        {{42, 0, 30}, true}, // exactly the arrival distance
        {{42.1f, 0, 30}, false},
        {{41.5f, 1.5f, 30}, false}, // close on the ground, but above
    };
    for (const Case& c : cases) {
        site->SetPosition({40, 0, 30});
        // Begins 50 units from the site, so the route is certainly up before the player is moved
        // to the position under test.
        player->SetPosition({0, 0, 0});
        StartMission();
        route->CreatePath(player, site);
        Simulate(10.5f); // the refresh after this wait sees the new position
        player->SetPosition(c.player);
        Simulate(10.5f);
        EXPECT_EQ(route->playerOnQuestPlace, c.removed) << c.player.x << "," << c.player.y;
        EXPECT_EQ(route->pathCreated, !c.removed) << c.player.x;
        EXPECT_EQ(LinePoints() == 0, c.removed) << c.player.x;
        EXPECT_EQ(route->path.corners().empty(), c.removed) << c.player.x;
    }
}

// Arrival is final until something asks for the route again. The 25 seconds span two refresh
// intervals, long enough for an unwanted redraw to show.
TEST_F(CalculatePathTest, ArrivedRouteStaysDownUntilRedrawnByKeyL) {
    const testing_support::DevShortcutsOn shortcuts;
    StartMission();
    player->SetPosition({40, 0, 29});
    route->CreatePath(player, site);
    Frame();
    ASSERT_TRUE(route->playerOnQuestPlace);
    player->SetPosition({0, 0, 0});
    Simulate(25.0f);
    EXPECT_EQ(LinePoints(), 0);

    script().TapKey(engine::KeyCode::L);
    Frames(2);
    EXPECT_TRUE(route->pathCreated);
    EXPECT_FALSE(route->playerOnQuestPlace);
    EXPECT_GE(LinePoints(), 2);
    ExpectGroundNear(LineStart(), {0, 0, 0});
}

// The end state is the same as on arrival although the player stands far from the site, so
// playerOnQuestPlace really means that the route is finished.
TEST_F(CalculatePathTest, WithoutAMissionTheRouteGoesAtTheFirstRefresh) {
    game::QuestSystem::Instance()->currentQuest.reset();
    route->CreatePath(player, site);
    ASSERT_GE(LinePoints(), 2);
    Frame();
    EXPECT_EQ(LinePoints(), 0);
    EXPECT_TRUE(route->playerOnQuestPlace);
    EXPECT_FALSE(route->pathCreated);
}

// When no path can be found, the last good line and both flags stay, so the player is not left
// without guidance by one bad position.
TEST_F(CalculatePathTest, FailedQueryKeepsTheOldLine) {
    StartMission();
    route->CreatePath(player, site);
    const std::vector<Vector3> drawn = route->pathRenderer->GetPositions();
    player->SetPosition({500, 0, 500}); // off the mesh
    Frame();
    EXPECT_EQ(route->pathRenderer->GetPositions(), drawn);
    EXPECT_TRUE(route->pathCreated);
    EXPECT_FALSE(route->playerOnQuestPlace);
}

// The limit is exclusive: at 25 the button is hidden, at 25.1 it shows. Sitting in the truck hides
// it at any distance.
TEST_F(CalculatePathTest, FireStationButtonShowsOnFootBeyondTwentyFiveMetres) {
    struct Case {
        float distance;
        bool inCar;
        bool shown;
    };
    const std::vector<Case> cases = {
        {10, false, false}, {25, false, false}, {25.1f, false, true}, {60, false, true}, {60, true, false},
    };
    route->fireStationPosition = {5, 0, 5};
    // Set directly instead of through CreatePath, because the button needs only the two references
    // and not a drawn line.
    route->player = player;
    route->target = site;
    for (const Case& c : cases) {
        player->SetPosition(route->fireStationPosition + Vector3(0, 0, c.distance));
        CalculatePath::inCar = c.inCar;
        Frame();
        EXPECT_EQ(button->activeSelf(), c.shown) << c.distance << " " << c.inCar;
    }
}

// With player and target unset, the component must not touch the button, so the state set here has
// to survive the frame.
TEST_F(CalculatePathTest, ButtonIsLeftAloneWithoutARoute) {
    player->SetPosition({60, 0, 0});
    button->SetActive(false);
    Frame();
    EXPECT_FALSE(button->activeSelf());
}

// The fixture's own route has already started, so it takes a second component to show that a start
// clears the shared flag.
TEST_F(CalculatePathTest, StartClearsTheInCarRequest) {
    CalculatePath::inCar = true;
    Make("second route")->AddComponent<CalculatePath>();
    Frame();
    EXPECT_FALSE(CalculatePath::inCar);
}

} // namespace
