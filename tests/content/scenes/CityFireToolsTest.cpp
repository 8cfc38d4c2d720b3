/*
 * Checks in the running city what can set a pile of objects alight and what happens when the
 * firefighter stands in a fire. The fixture starts the first mission, then the tests look up
 * either an idle pile by its fire cause or a pile already burning. Idle piles are woken with their
 * self-lighting switched off, so a fire that follows comes from the cause under test. Simulated
 * time does the rest, with a check before the expected change as well as after it.
 */
#include "content/scenes/ShippedGameTest.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Find.h"
#include "engine/scene/Templates.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastIgnite.h"
#include "game/fire/SphereIgnite.h"
#include "game/firefighter/Hand_IK.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// The city with the first mission running, as the player meets it.
class CityFireToolsTest : public scene_testing::ShippedGameTest {
public:
    // The quest is selected before the city opens, so the scene loads with that mission chosen.
    void SetUp() override {
        ShippedGameTest::SetUp();
        content->HandToGame();
        game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
        Open(game::GameManager::OPEN_WORLD);
    }

    /// A pile of the city whose mission is not running, found by what sits on it (its fire cause).
    template <typename Cause> Cindral::FlammableObject* IdlePileWith() {
        // Idle means the pile's own active flag is off. The search for the cause includes inactive
        // children, since those of a switched-off pile would otherwise be missed. Returns null
        // when no pile matches, so callers assert on the result.
        for (auto* site : engine::Find::ObjectsOfType<game::FiredObject>()) {
            for (const auto& pile : site->fireList) {
                if (pile && !pile->activeSelf() && pile->GetComponentInChildren<Cause>(true)) {
                    return pile->GetComponent<Cindral::FlammableObject>();
                }
            }
        }
        return nullptr;
    }

    /// A pile of the running mission, burning.
    Cindral::FlammableObject* BurningPile() {
        for (auto* site : engine::Find::ObjectsOfType<game::FiredObject>()) {
            for (const auto& pile : site->fireList) {
                // A null pile gives a null component here, and the test of the pile below comes
                // first so that neither is dereferenced.
                auto* flammable = pile ? pile->GetComponent<Cindral::FlammableObject>() : nullptr;
                if (pile && pile->activeInHierarchy() && flammable->onFire) {
                    return flammable;
                }
            }
        }
        return nullptr;
    }
};

// Pairs a label for failure messages with a search. The search is a function because the cause is
// a template argument, which a plain table value could not carry.
struct CauseCase {
    const char* name;
    std::function<Cindral::FlammableObject*(CityFireToolsTest&)> find;
};

TEST_F(CityFireToolsTest, ASitesSparkingCableAndJunctionBoxLightTheirPilesOnTheirOwn) {
    const CauseCase cases[] = {
        {"sparking cable", [](CityFireToolsTest& t) { return t.IdlePileWith<Cindral::RaycastIgnite>(); }},
        {"junction box", [](CityFireToolsTest& t) { return t.IdlePileWith<Cindral::SphereIgnite>(); }},
    };
    for (const CauseCase& cause : cases) {
        SCOPED_TRACE(cause.name);
        Cindral::FlammableObject* pile = cause.find(*this);
        ASSERT_NE(pile, nullptr);
        // Only the cause may light it: the pile no longer lights itself as it wakes.
        pile->setThisOnFireOnStart = false;
        // Waking the pile starts the wait: after 1 second it must still be unlit, and after 6
        // seconds in total it must burn.
        pile->gameObject()->SetActive(true);
        Simulate(1.0f);
        EXPECT_FALSE(pile->onFire) << "lit at once, not by the sparks";
        Simulate(5.0f);
        EXPECT_TRUE(pile->onFire);
    }
}

TEST_F(CityFireToolsTest, AFlareUpsEmbersLightAPileTheyFlyAt) {
    Cindral::FlammableObject* pile = IdlePileWith<Cindral::RaycastIgnite>();
    ASSERT_NE(pile, nullptr);
    // The pile's own cause is removed before it wakes. The three seconds that follow prove that it
    // stays unlit, so the embers are the only new influence afterwards.
    world.Destroy(pile->GetComponentInChildren<Cindral::RaycastIgnite>(true)->gameObject());
    pile->setThisOnFireOnStart = false;
    pile->gameObject()->SetActive(true);
    Simulate(3.0f);
    ASSERT_FALSE(pile->onFire) << "nothing else may light it";
    // A burst half a metre off the pile's side, its embers flying at it.
    const float halfWidth = pile->GetComponent<engine::BoxCollider>()->size().x * 0.5f;
    // Measured from the pile's position along x: a collider 2 wide gives 1 + 0.5, so the burst
    // starts 1.5 away.
    const engine::Vector3 beside =
        pile->transform()->position() + engine::Vector3(halfWidth + 0.5f, 0.0f, 0.0f);
    // The rotation turns the effect's up direction to face negative x, back toward the pile.
    engine::Instantiate("Flare Up", beside,
                        engine::QuaternionMath::FromToRotation(engine::axis::Up, -engine::axis::Right));
    Simulate(2.0f);
    EXPECT_TRUE(pile->onFire);
}

TEST_F(CityFireToolsTest, TheFirefighterInTheFlamesIsADebugLine) {
    Simulate(1.0f);
    Cindral::FlammableObject* pile = BurningPile();
    ASSERT_NE(pile, nullptr);
    engine::SceneObject& firefighter = *engine::Find::ObjectOfType<game::Hand_IK>()->gameObject();
    // Capturing starts here, so messages from the opening second are left out. The far-away check
    // has to come before the move, because the same capture is searched both times.
    engine::LogCapture log;
    Simulate(1.0f);
    EXPECT_FALSE(log.Contains("Ouch, object touched the flame")) << "touched while far from the fire";
    // Placed right at the pile's position, so the next second of simulation has the firefighter in
    // the flames.
    firefighter.transform()->SetPosition(pile->transform()->position());
    Simulate(1.0f);
    EXPECT_TRUE(log.Contains("Ouch, object touched the flame"));
}

} // namespace
