/*
 * Runs a spawner against waypoints placed by hand and checks how many walkers it places, when and
 * on which waypoint. The fixture sets up the player, the waypoint root, the walker template and
 * the spawner; each test then adds waypoints under the root and sets the spawner's fields before
 * any time is simulated. Placed walkers become children of the spawner, so its child list serves
 * as the record of placements.
 */
#include "CityScene.h"

#include "engine/scene/Templates.h"
#include "game/city/PersonsSpawner.h"

#include <vector>

namespace {

using city_testing::CityTest;

class SpawnerTest : public CityTest {
protected:
    SpawnerTest() {
        MakePlayer({0, 0, 0});
        root = Make("[WayPointRoot]");
        // The factory builds a new object for each walker and adds the controller before the
        // navigator, the same order the other tests use. It captures the fixture, so it must not
        // run after the fixture is gone.
        world.templates().Register("walker", [this] {
            engine::SceneObject* object = engine::SceneObject::Create("walker");
            AddAnimator(object);
            object->AddComponent<game::PersonController>();
            object->AddComponent<game::WaypointNavigator>();
            return object;
        });
        spawner = Make("spawner")->AddComponent<game::PersonsSpawner>();
        spawner->person = {engine::Template("walker")};
    }

    /// The waypoint each placed walker was given, in placement order.
    std::vector<const game::Waypoint*> PlacedOn() const {
        std::vector<const game::Waypoint*> placed;
        for (const engine::Transform* child : spawner->transform()->children()) {
            // The component is used unchecked, so each child of the spawner must carry a
            // navigator.
            placed.push_back(
                child->gameObject()->GetComponent<game::WaypointNavigator>()->currentWaypoint.Get());
        }
        return placed;
    }

    engine::SceneObject* root = nullptr;
    game::PersonsSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, PlacesOneWalkerPerDelayUntilTheCountIsReached) {
    game::Waypoint* waypoint = MakeWaypoint({20, 0, 0}, root);
    spawner->personsCount = 10;
    spawner->delay = 1.0f;
    // Just short of the tenth delay, nine walkers stand; the next 0.1 s crosses 10 s and brings
    // the tenth.
    Simulate(9.95f);
    EXPECT_EQ(spawner->transform()->childCount(), 9);
    Simulate(0.1f);
    EXPECT_EQ(spawner->transform()->childCount(), 10);
    Simulate(3.0f);
    EXPECT_EQ(spawner->transform()->childCount(), 10);
    for (const engine::Transform* child : spawner->transform()->children()) {
        EXPECT_EQ(child->gameObject()->GetComponent<game::WaypointNavigator>()->currentWaypoint.Get(),
                  waypoint);
    }
}

TEST_F(SpawnerTest, WalkerAppearsOnItsWaypointFacingTheWorldAxes) {
    MakeWaypoint({20, 0, 7}, root)->transform()->SetEulerAngles({0, 90, 0});
    // Away from the origin, the spawner would shift a walker placed relative to it to (23, 0, 10)
    // instead of (20, 0, 7).
    spawner->transform()->SetPosition({3, 0, 3});
    spawner->personsCount = 1;
    Simulate(1.01f);
    ASSERT_EQ(spawner->transform()->childCount(), 1);
    const engine::Transform* walker = spawner->transform()->GetChild(0);
    EXPECT_NEAR(walker->position().x, 20.0f, 0.05f);
    EXPECT_NEAR(walker->position().z, 7.0f, 0.05f);
}

TEST_F(SpawnerTest, KeepsWalkersAtLeastTheOffsetFromThePlayer) {
    MakeWaypoint({2, 0, 0}, root);
    MakeWaypoint({0, 0, -4}, root);
    game::Waypoint* far = MakeWaypoint({30, 0, 0}, root);
    MakeWaypoint({3, 0, 3}, root);
    spawner->distanceOffset = 10.0f;
    spawner->personsCount = 40;
    spawner->delay = 0.05f;
    Simulate(2.1f);
    const auto placed = PlacedOn();
    ASSERT_EQ(placed.size(), 40u);
    // Three of the four waypoints lie within 10 of the player. Four near picks in a row have a
    // chance of 0.75^4, about 0.32, so some 27 of 40 walkers should land far.
    int farCount = 0;
    for (const game::Waypoint* waypoint : placed) {
        farCount += waypoint == far ? 1 : 0;
    }
    // Four tries per placement: a near waypoint is kept only when all four landed near, about one
    // placement in three, where picking once would land near three times in four.
    EXPECT_GE(farCount, 18);
    EXPECT_LE(farCount, 37);
}

TEST_F(SpawnerTest, UsesANearWaypointWhenNoneIsFarEnough) {
    game::Waypoint* near = MakeWaypoint({2, 0, 0}, root);
    spawner->distanceOffset = 10.0f;
    spawner->personsCount = 2;
    spawner->delay = 0.1f;
    Simulate(0.25f);
    EXPECT_EQ(PlacedOn(), (std::vector<const game::Waypoint*>{near, near}));
}

} // namespace
