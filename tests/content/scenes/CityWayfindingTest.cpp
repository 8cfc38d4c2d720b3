/*
 * Opens the city with a chosen mission and checks that its guidance aids agree with where things
 * really are. OpenMission looks up the site, the firefighter and the site marker, and the tests
 * compare their positions with the distance label, the minimap pin and the drawn route. Distances
 * are taken on the ground plane, so differences in height do not count.
 */
#include "content/scenes/ShippedGameTest.h"

#include "engine/core/Transform.h"
#include "engine/scene/Find.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/RouteAhead.h"
#include "game/ui/DistanceText.h"
#include "game/ui/SiteMarker.h"
#include "packages/minimap/Minimap.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using engine::Vector3;

// Drops the height before measuring: (3, 5, 0) and (0, 0, 4) are 5 apart.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a.x - b.x, 0.0f, a.z - b.z));
}

/// The city with a mission running, its firefighter still at the fire station.
class CityWayfindingTest : public scene_testing::ShippedGameTest {
protected:
    // The order matters: the quest is selected before the scene opens, and the lookups come last
    // because their objects belong to that scene. An index past the last quest throws.
    void OpenMission(std::size_t index) {
        content->HandToGame();
        game::Inventory::Instance()->selectedQuest = content->data.missions.quests.at(index);
        Open(game::GameManager::OPEN_WORLD);
        site = game::QuestSystem::Instance()->tempFiredObject.Get();
        firefighter = engine::Find::WithTag("FireFighter");
        marker = engine::Find::ObjectOfType<game::SiteMarker>();
    }

    // Null until OpenMission has run, and still null if a lookup finds nothing, hence the
    // assertions in the tests. The scene owns the objects.
    const game::FiredObject* site = nullptr;
    const engine::SceneObject* firefighter = nullptr;
    const game::SiteMarker* marker = nullptr;
};

// A separate fixture, so that only the distance test runs once per parameter while the minimap
// test stays a plain one.
class CityWayfindingDistanceTest : public CityWayfindingTest,
                                   public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CityWayfindingDistanceTest, FromTheStationTheMarkerTellsTheRealDistanceToTheSite) {
    OpenMission(GetParam());
    ASSERT_NE(site, nullptr);
    ASSERT_NE(firefighter, nullptr);
    ASSERT_NE(marker, nullptr);
    const float real = Flat(firefighter->transform()->position(), site->transform()->position());
    // The distance has to exceed the marker's hiding range, or the checks that it is visible would
    // not apply.
    ASSERT_GT(real, marker->hideWithin) << "the station is away from the site";
    EXPECT_TRUE(marker->body->activeInHierarchy());
    EXPECT_EQ(marker->distanceLabel->text, game::DistanceText::Of(real));
    EXPECT_EQ(marker->shownMetres(), game::DistanceText::WholeMetres(real));
    EXPECT_LT(real, 1000.0f) << "a city a few hundred metres across";
}

// Positions in the mission list, counted from 0, so the value 4 picks the fifth quest.
INSTANTIATE_TEST_SUITE_P(Missions, CityWayfindingDistanceTest, ::testing::Values(0, 4, 9));

TEST_F(CityWayfindingTest, TheMinimapPinsTheSiteAndDrawsTheRouteToIt) {
    OpenMission(2);
    ASSERT_NE(site, nullptr);
    const minimap::Minimap* map = engine::Find::ObjectOfType<minimap::Minimap>();
    ASSERT_NE(map, nullptr);
    // The pin is recognised by its place, within a hundredth of a unit of the site, and not by a
    // name.
    const auto pin = std::find_if(map->markers.begin(), map->markers.end(), [&](const auto& m) {
        return Flat(m.position, site->transform()->position()) < 0.01f;
    });
    ASSERT_NE(pin, map->markers.end()) << "the site's pin";
    EXPECT_TRUE(pin->clampToEdge);
    // Asserted first because the first and last points are read next. They may lie a few units
    // off, 8 at the firefighter's end and 6 at the site's.
    ASSERT_GE(map->route.size(), 2u);
    EXPECT_LT(Flat(map->route.front(), firefighter->transform()->position()), 8.0f);
    EXPECT_LT(Flat(map->route.back(), site->transform()->position()), 6.0f);

    const game::RouteAhead* ahead = engine::Find::ObjectOfType<game::RouteAhead>();
    ASSERT_NE(ahead, nullptr);
    const auto& ribbon = ahead->ribbon->GetPositions();
    // Compares the number of points; the check after it compares the height of the last one.
    ASSERT_EQ(ribbon.size(), map->route.size()) << "the road and the minimap show the same route";
    EXPECT_GT(ribbon.back().y, map->route.back().y) << "the strip lies just above the road";
    EXPECT_EQ(ahead->ribbon->alignment, engine::LineRenderer::Alignment::Horizontal);
}

} // namespace
