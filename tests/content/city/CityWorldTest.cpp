/*
 * Tests the generated city at two levels. The layout tests plan streets, props and sites from a
 * seed without building anything. The fixture tests build one city into a scene and check that
 * missions find their sites, that fires wait for their mission, that the station reaches each site
 * by road, and that traffic keeps to the streets. Mission data is the shipped set throughout, so a
 * new mission the city cannot house fails here.
 */
#include "content/city/CityWorld.h"

#include "support/ShippedData.h"

#include "content/city/CityLayout.h"
#include "content/data/GameData.h"
#include "content/templates/FireTemplates.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Find.h"
#include "game/fire/FireTestScene.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "packages/traffic/TrafficCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using content::CityLayout;
using content::CityWorld;

namespace {

const content::GameData& Data() {
    return testing_support::ShippedData();
}

TEST(CityLayout, TheSameSeedPlansTheSameCityAndAnotherSeedAnotherOne) {
    const auto requests = CityWorld::Requests(Data());
    const CityLayout a = CityLayout::Generate(7, requests);
    const CityLayout b = CityLayout::Generate(7, requests);
    const CityLayout c = CityLayout::Generate(8, requests);
    ASSERT_EQ(a.props.size(), b.props.size());
    // A different number of props already proves the cities differ; otherwise one moved prop is
    // enough.
    bool differs = a.props.size() != c.props.size();
    for (std::size_t i = 0; i < a.props.size(); ++i) {
        EXPECT_EQ(a.props[i].kind, b.props[i].kind);
        EXPECT_EQ(a.props[i].position, b.props[i].position);
        EXPECT_EQ(a.props[i].variant, b.props[i].variant);
        // The size check comes before the indexing: the other city may have fewer props, and
        // reading past its end must not happen.
        differs = differs || i >= c.props.size() || a.props[i].position != c.props[i].position;
    }
    ASSERT_EQ(a.sites.size(), b.sites.size());
    for (std::size_t i = 0; i < a.sites.size(); ++i) {
        EXPECT_EQ(a.sites[i].position, b.sites[i].position);
        EXPECT_EQ(a.sites[i].burnables, b.sites[i].burnables);
    }
    EXPECT_EQ(a.spawnPosition, b.spawnPosition);
    EXPECT_TRUE(differs);
}

TEST(CityLayout, TrafficLanesStayOnTheStreets) {
    // Several seeds, because one lucky layout could hide a lane that cuts a corner.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const CityLayout city = CityLayout::Generate(seed, CityWorld::Requests(Data()));
        ASSERT_FALSE(city.lanes.empty());
        for (const CityLayout::Lane& lane : city.lanes) {
            // Consecutive corners and the closing leg of the loop, sampled along the way.
            for (std::size_t p = 0; p < lane.points.size(); ++p) {
                const engine::Vector3& from = lane.points[p];
                // The remainder wraps the last corner back to the first, so the leg that closes
                // the loop is tested too.
                const engine::Vector3& to = lane.points[(p + 1) % lane.points.size()];
                // 21 points per leg, both ends included. Testing the corners alone would miss a
                // leg that crosses a block between two good corners.
                for (int s = 0; s <= 20; ++s) {
                    const engine::Vector3 at = from + (to - from) * (static_cast<float>(s) / 20.0f);
                    EXPECT_TRUE(city.OnRoad(at)) << "seed " << seed << " at " << at.x << ", " << at.z;
                    EXPECT_FALSE(city.InsideFootprint(at))
                        << "seed " << seed << " at " << at.x << ", " << at.z;
                    // Stricter than the footprint check: a lane may not touch a building lot even
                    // where nothing stands on it.
                    for (const CityLayout::Block& block : city.blocks) {
                        EXPECT_FALSE(block.lot.Contains(at)) << "seed " << seed;
                    }
                }
            }
        }
    }
}

TEST(CityLayout, SiteNamesCarryTheMissionNumberWhereTheGameReadsIt) {
    // One and two digit numbers, so a reader that took only one digit would fail on 12 and 99.
    for (int number : {1, 3, 9, 12, 99}) {
        const std::string name = CityLayout::SiteName(number, game::QuestSystem::car);
        EXPECT_EQ(game::QuestSystem::SiteNumber(name), number) << name;
    }
}

class CityWorldTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override {
        // The game installs the fire templates before any scene; the city's fire icons are among them.
        content::FireTemplates::Register();
        // The seed is fixed, so each test sees the same city and a failure can be repeated.
        city = CityWorld::Build(11, Data(), *MakeFlameEngine());
    }

    engine::Vector3 Position(const engine::Ref<game::FiredObject>& site) const {
        return site->transform()->position();
    }

    content::CityHandles city;
};

TEST_F(CityWorldTest, EveryMissionHasExactlyOneSiteThatTheGameFinds) {
    const auto& quests = Data().missions.quests;
    // The later comparisons hold for an empty list as well; this keeps the test from passing on
    // missing data.
    ASSERT_GE(quests.size(), 12u);
    ASSERT_EQ(city.sites.size(), quests.size());
    std::set<game::QuestSystem::Type> types;
    std::set<game::QuestSystem::Complexity> complexities;
    for (const auto& quest : quests) {
        // Counts sites by the number in their name. Equal totals alone would not do: one mission
        // could have two sites and another none.
        int carrying = 0;
        for (const auto& site : city.sites) {
            carrying += game::QuestSystem::SiteNumber(site->name()) == quest->questIndex ? 1 : 0;
        }
        EXPECT_EQ(carrying, 1) << quest->name;
        // The same lookup by mission number the game uses, so the site must be registered with the
        // quest system and not just listed in the city's handles.
        game::FiredObject* found = game::QuestSystem::Instance()->GetFiredObjectOnMap(quest->questIndex);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(game::QuestSystem::SiteNumber(found->name()), quest->questIndex);
        EXPECT_EQ(found->type, quest->type) << quest->name;
        EXPECT_EQ(found->comlexity, quest->complexity) << quest->name;
        types.insert(found->type);
        complexities.insert(found->comlexity);
    }
    // The shipped missions between them must cover 7 types and 3 complexities. The sets drop
    // repeats, so these are counts of different values.
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(complexities.size(), 3u);
}

TEST_F(CityWorldTest, SitesHoldTheirMissionsBurnablesDarkUntilTheMissionLightsThem) {
    // Gives anything that would light itself time to do so before the sites are checked for being
    // dark.
    Simulate(1.0f);
    for (const auto& quest : Data().missions.quests) {
        game::FiredObject* site = game::QuestSystem::Instance()->GetFiredObjectOnMap(quest->questIndex);
        ASSERT_NE(site, nullptr);
        // The quest's iteration count is the number of things to put out, so the site must hold
        // exactly that many burnables.
        ASSERT_EQ(static_cast<int>(site->fireList.size()), quest->iterations) << quest->name;
        ASSERT_TRUE(site->fireFog);
        EXPECT_FALSE(site->fireFog->activeSelf());
        for (const auto& object : site->fireList) {
            EXPECT_FALSE(object->activeSelf()) << quest->name;
            auto* flammable = object->GetComponent<Cindral::FlammableObject>();
            ASSERT_NE(flammable, nullptr);
            EXPECT_FALSE(flammable->onFire);
            // Burning out has to start later than the mission's time limit. With a limit of 120 s,
            // a fire that began to die at 100 s could go out with nobody there.
            EXPECT_GT(flammable->burnOutStart_s, static_cast<float>(quest->timeToSolve))
                << quest->name << " would die down before the truck could get there";
        }
    }
    game::FiredObject* site = game::QuestSystem::Instance()->GetFiredObjectOnMap(3);
    // Lights one mission by hand; the frames after it let the fires and their icons appear.
    site->RunFire();
    Frames(3);
    EXPECT_TRUE(site->fireFog->activeSelf());
    for (const auto& object : site->fireList) {
        EXPECT_TRUE(object->GetComponent<Cindral::FlammableObject>()->onFire);
        EXPECT_TRUE(object->GetComponent<Cindral::FlammableObject>()->fireIcon);
    }
    // Lighting mission 3 must leave the neighbouring mission dark.
    EXPECT_FALSE(game::QuestSystem::Instance()->GetFiredObjectOnMap(4)->fireList.front()->activeSelf());
}

TEST_F(CityWorldTest, ARouteLeadsFromTheFireStationToEverySite) {
    ASSERT_TRUE(city.navMeshReady);
    ASSERT_TRUE(city.spawnPlace);
    const engine::Vector3 start = city.spawnPlace->position();
    for (const auto& site : city.sites) {
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(start, Position(site), engine::NavMesh::AllAreas, path))
            << site->name();
        // Finding a path is not enough on its own: the status must also say that it goes the whole
        // way and does not stop at the nearest reachable point.
        EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Complete) << site->name();
        const engine::Vector3 end = path.corners().back();
        // Measured over the ground only, since the path's end and the site may differ in height.
        EXPECT_LT(std::hypot(end.x - Position(site).x, end.z - Position(site).z), 1.0f) << site->name();
    }
}

TEST_F(CityWorldTest, TheRouteGoesRoundBuildingsAndLeavesATruckRoomToPass) {
    // Half a truck's width: a truck driving the drawn line never clips a building or a kerb prop.
    constexpr float kHalfTruck = 1.25f;
    const CityLayout& layout = city.layout;
    for (const auto& site : city.sites) {
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(city.spawnPlace->position(), Position(site),
                                                   engine::NavMesh::AllAreas, path));
        // Written as c + 1 < size because the size is unsigned: size - 1 on an empty list would
        // wrap round to a huge number.
        for (std::size_t c = 0; c + 1 < path.corners().size(); ++c) {
            const engine::Vector3& from = path.corners()[c];
            const engine::Vector3& to = path.corners()[c + 1];
            for (int s = 0; s <= 10; ++s) {
                const engine::Vector3 at = from + (to - from) * (static_cast<float>(s) / 10.0f);
                // The centre of the truck and four points 1.25 m out from it, for a truck 2.5 m
                // wide. The offsets follow the world axes and do not turn with the leg.
                for (const engine::Vector3 side :
                     {engine::Vector3(0.0f), engine::Vector3(kHalfTruck, 0.0f, 0.0f),
                      engine::Vector3(-kHalfTruck, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, kHalfTruck),
                      engine::Vector3(0.0f, 0.0f, -kHalfTruck)}) {
                    // Fails where the centre line is clear but a wall or prop stands less than
                    // half a truck to one side.
                    EXPECT_FALSE(layout.InsideFootprint(at + side))
                        << site->name() << " at " << at.x << ", " << at.z;
                }
            }
        }
    }
}

TEST_F(CityWorldTest, TheRouteKeepsToTheRoadsBetweenTheStationAndTheSite) {
    const CityLayout& layout = city.layout;
    // Gives the sidewalk area a point lies in, or null when it lies in none. The result points
    // into the layout's own list, so two points are in the same block exactly when their pointers
    // are equal.
    const auto blockOf = [&layout](const engine::Vector3& point) -> const CityLayout::Area* {
        for (const CityLayout::Area& block : layout.sidewalks) {
            if (block.Contains(point)) {
                return &block;
            }
        }
        return nullptr;
    };
    const auto onRoad = [&layout](const engine::Vector3& point) {
        return std::any_of(layout.roads.begin(), layout.roads.end(),
                           [&point](const CityLayout::Area& road) { return road.Contains(point); });
    };
    const engine::Vector3 start = city.spawnPlace->position();
    for (const auto& site : city.sites) {
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(start, Position(site), engine::NavMesh::AllAreas, path));
        // Off the road only inside the block it leaves from or the one it ends in: never across another
        // block's yards or park.
        const CityLayout::Area* from = blockOf(start);
        // Either may be null; a null here only means that no block is excused at that end of the
        // route.
        const CityLayout::Area* to = blockOf(Position(site));
        for (std::size_t c = 0; c + 1 < path.corners().size(); ++c) {
            const engine::Vector3& a = path.corners()[c];
            const engine::Vector3& b = path.corners()[c + 1];
            for (int s = 0; s <= 10; ++s) {
                const engine::Vector3 at = a + (b - a) * (static_cast<float>(s) / 10.0f);
                const CityLayout::Area* block = blockOf(at);
                // Three ways to pass: on a road, in no block at all, or in the block of the start
                // or the site. Cutting through a third block fails, even if the path comes back to
                // the road afterwards.
                EXPECT_TRUE(onRoad(at) || !block || block == from || block == to)
                    << site->name() << " at " << at.x << ", " << at.z;
            }
        }
    }
}

TEST_F(CityWorldTest, TrafficDrivesOnTheStreetsOnly) {
    const auto cars = engine::Find::ObjectsOfType<traffic::TrafficCar>();
    // Without cars the loops below would check nothing and pass.
    ASSERT_FALSE(cars.empty());
    std::vector<engine::Vector3> starts;
    for (auto* car : cars) {
        // Kept in the same order as the cars, so the index below pairs each car with its own
        // start.
        starts.push_back(car->transform()->position());
    }
    float moved = 0.0f;
    for (int second = 0; second < 6; ++second) {
        // Positions are sampled once a second, which catches a car that leaves the street and
        // returns later on.
        Simulate(1.0f);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const engine::Vector3 at = cars[i]->transform()->position();
            EXPECT_TRUE(city.layout.OnRoad(at)) << at.x << ", " << at.z;
            EXPECT_FALSE(city.layout.InsideFootprint(at)) << at.x << ", " << at.z;
            // Keeps the greatest distance any car has been from its start. The lanes are loops, so
            // a car's last position alone could lie close to where it began.
            moved = std::max(moved, std::hypot(at.x - starts[i].x, at.z - starts[i].z));
        }
    }
    // Parked cars would pass the street checks as well; at least one must have got more than 10 m
    // away.
    EXPECT_GT(moved, 10.0f);
}

} // namespace
