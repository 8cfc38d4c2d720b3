/*
 * Checks how RouteAhead cuts a calculated route down to the part still ahead of the player and
 * shows it on a ribbon and on the minimap. The first tests give corner lists straight to the
 * static Remaining. The others use a fixture with a flat nav mesh, a CalculatePath and a minimap:
 * StartMission sets the current quest and asks for a path, then a test moves the player, runs
 * frames and compares ribbon, map route and pin. The quest held by the QuestSystem singleton links
 * these parts, and clearing it clears all three.
 */
#include "game/truck/RouteAhead.h"

#include "support/TestWorld.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/ui/Canvas.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "packages/minimap/Minimap.h"

#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using game::RouteAhead;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(RouteAheadRemaining, StartsWhereTheRouteIsNearestAndKeepsTheCornersAhead) {
    const std::vector<Vector3> corners = {{0, 0, 0}, {20, 0, 0}, {20, 0, 30}, {50, 0, 30}};
    struct Case {
        Vector3 from;
        std::vector<Vector3> ahead;
    };
    // From (8, 1, -3) the first leg is nearest, at x = 8, so the result starts at (8, 0, 0) and
    // drops the corner already passed. On the corner (20, 0, 0) both legs are equally near and the
    // later one wins, so the corner is not listed twice. The start point takes its height from the
    // route, not from the player.
    const std::vector<Case> cases = {
        {{-5, 3, 2}, {{0, 0, 0}, {20, 0, 0}, {20, 0, 30}, {50, 0, 30}}}, // before the start
        {{8, 1, -3}, {{8, 0, 0}, {20, 0, 0}, {20, 0, 30}, {50, 0, 30}}}, // beside the first leg
        {{20, 0, 0}, {{20, 0, 0}, {20, 0, 30}, {50, 0, 30}}},            // on a corner: the leg after it
        {{24, 0, 12}, {{20, 0, 12}, {20, 0, 30}, {50, 0, 30}}},
        {{60, 0, 40}, {{50, 0, 30}}}, // past the end
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> ahead = RouteAhead::Remaining(corners, c.from);
        // Sizes have to match first, because the points are then compared by index.
        ASSERT_EQ(ahead.size(), c.ahead.size()) << c.from.x << "," << c.from.z;
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            ExpectNear(ahead[i], c.ahead[i]);
        }
    }
}

TEST(RouteAheadRemaining, FewerThanTwoCornersIsNoRoute) {
    // A single corner gives nothing at all, unlike a real route whose end has been passed, which
    // still gives its last point.
    EXPECT_TRUE(RouteAhead::Remaining({}, {1, 0, 1}).empty());
    EXPECT_TRUE(RouteAhead::Remaining({{4, 0, 4}}, {1, 0, 1}).empty());
}

class RouteAheadTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The mesh has to be built before StartMission asks for a path, since the path is found on
        // it.
        ASSERT_TRUE(
            world.Service<engine::NavMesh>().Build({engine::NavMeshSource::Quad({0, 0, 0}, {200, 200})}));
        engine::SceneObject* holder = Make("route");
        route = holder->AddComponent<game::CalculatePath>();
        route->pathRenderer = holder->AddComponent<engine::LineRenderer>();
        route->fireHouseButton = Make("station button")->AddComponent<engine::Button>();
        engine::SceneObject* hud = Make("hud");
        hud->AddComponent<engine::Canvas>();
        map = Make("minimap", hud)->AddComponent<minimap::Minimap>();
        map->showTargetArrow = false;
        ahead = Make("route line")->AddComponent<RouteAhead>();
        ahead->route = route;
        ahead->ribbon = ahead->gameObject()->AddComponent<engine::LineRenderer>();
        ahead->minimap = map;
        player = Make("firefighter")->transform();
        site = Make("site")->AddComponent<game::FiredObject>();
        site->transform()->SetPosition({60, 0, 40});
        Frame();
    }

    // The path starts where the player stands at this call. Moving him afterwards leaves the
    // route's own corners as they are until its next refresh, and the tests rely on that.
    void StartMission() {
        auto quest = std::make_shared<game::Quest>();
        quest->firedObject = site;
        game::QuestSystem::Instance()->currentQuest = quest;
        route->CreatePath(player, site->transform());
    }

    game::CalculatePath* route = nullptr;
    minimap::Minimap* map = nullptr;
    RouteAhead* ahead = nullptr;
    engine::Transform* player = nullptr;
    game::FiredObject* site = nullptr;
};

TEST_F(RouteAheadTest, RibbonAndMinimapShowTheRouteFromTheFirefighterOnEveryFrame) {
    StartMission();
    player->SetPosition({30, 0, 20});
    Frame(); // within the refresh interval: the route itself still starts where he stood
    const std::vector<Vector3>& drawn = ahead->ribbon->GetPositions();
    ASSERT_GE(drawn.size(), 2u);
    // (30, 20) is half way along the straight line from the origin to the site at (60, 40), so the
    // nearest point of the route is his own position.
    EXPECT_NEAR(drawn.front().x, 30.0f, 0.5f);
    EXPECT_NEAR(drawn.front().z, 20.0f, 0.5f);
    // The ribbon is drawn `lift` above the route. The first corner can serve as the reference
    // height because the mesh is flat.
    EXPECT_NEAR(drawn.front().y - route->path.corners().front().y, ahead->lift, 1e-4f);
    EXPECT_NEAR(drawn.back().x, 60.0f, 0.5f);
    EXPECT_NEAR(drawn.back().z, 40.0f, 0.5f);
    // The map gets the same points as the ribbon, so equal counts and matching ends are enough
    // here.
    ASSERT_EQ(map->route.size(), drawn.size());
    EXPECT_NEAR(map->route.front().x, drawn.front().x, 1e-4f);
    EXPECT_NEAR(map->route.back().z, drawn.back().z, 1e-4f);
}

TEST_F(RouteAheadTest, MinimapPinsTheSiteWhileTheMissionRuns) {
    Frame();
    EXPECT_TRUE(map->markers.empty()) << "no mission, no pin";
    StartMission();
    Frame();
    ASSERT_EQ(map->markers.size(), 1u);
    EXPECT_EQ(map->markers[0].position, Vector3(60, 0, 40));
    EXPECT_TRUE(map->markers[0].clampToEdge) << "a far site waits on the rim";
    EXPECT_EQ(map->markers[0].color, ahead->pinColor);
    Frames(3);
    // Further frames must keep the one pin and not add another each time.
    EXPECT_EQ(map->markerCount(), 1) << "pinned once";

    // Ending the quest removes the pin too, while arriving at the site, tested further down,
    // removes only the route.
    game::QuestSystem::Instance()->currentQuest.reset();
    Frame();
    EXPECT_TRUE(map->markers.empty());
    EXPECT_TRUE(ahead->ribbon->GetPositions().empty());
    EXPECT_TRUE(map->route.empty());
}

TEST_F(RouteAheadTest, AtTheSiteTheRouteStepsAsideBeforeTheRoutesOwnArrival) {
    StartMission();
    struct Case {
        Vector3 player;
        bool shown;
    };
    // The reach is 12 m and includes its limit: at z = 27.9 the site is 12.1 m away and the route
    // shows, at z = 28 it is exactly 12 m away and the route is gone.
    const std::vector<Case> cases = {
        {{30, 0, 20}, true},
        {{60, 0, 40 - 12.1f}, true},
        {{60, 0, 40 - 12.0f}, false}, // exactly the reach: at the site
        {{55, 3, 37}, false},
    };
    for (const Case& c : cases) {
        player->SetPosition(c.player);
        Frame();
        EXPECT_FALSE(route->playerOnQuestPlace) << "the route itself has not arrived yet";
        EXPECT_EQ(!ahead->ribbon->GetPositions().empty(), c.shown) << c.player.z;
        EXPECT_EQ(!map->route.empty(), c.shown) << c.player.z;
    }
}

TEST_F(RouteAheadTest, ArrivalTakesTheRouteAwayButLeavesThePin) {
    StartMission();
    Frame();
    ASSERT_FALSE(ahead->ribbon->GetPositions().empty());
    player->SetPosition({59.5f, 0, 40});
    // Standing half a metre from the site is not reported as an arrival at once, so 10.5 s are
    // simulated before the flag is checked.
    Simulate(10.5f);
    ASSERT_TRUE(route->playerOnQuestPlace);
    EXPECT_TRUE(ahead->ribbon->GetPositions().empty());
    EXPECT_TRUE(map->route.empty());
    // The quest is still current after the arrival, and the pin follows the quest, not the route.
    EXPECT_EQ(map->markers.size(), 1u);
}

} // namespace
