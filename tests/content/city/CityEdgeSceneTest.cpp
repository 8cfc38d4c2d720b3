/*
 * Checks the edge of the city and the way back onto the road in the shipped open world: the
 * barriers at the street ends, a put-back that leaves the mission alone, its button on the HUD,
 * the size of the ground and the painted roads. Each test starts in the opened world with the
 * first mission selected. Objects found there are measured against a layout planned again from a
 * seed and the content's data, so that plan has to agree with the one the scene was built from.
 */
#include "content/city/CityOutskirts.h"
#include "content/city/CityWorld.h"
#include "content/city/RoadButtonBuilder.h"
#include "content/scenes/ShippedGameTest.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/Abilities.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CarPreparations.h"
#include "game/truck/RoadRecovery.h"
#include "game/ui/UIManager.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using content::CityLayout;
using content::CityOutskirts;
using engine::Vector3;

class CityEdgeSceneTest : public scene_testing::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        content->HandToGame();
        game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
        Open(game::GameManager::OPEN_WORLD);
        layout = content::CityWorld::Plan(content::CityWorld::kSeed, content->data);
        // The truck may turn up some frames after the scene is opened, so this waits for it, but
        // at most 60 frames. The test that drives it still checks that it was found.
        for (int frame = 0; frame < 60 && !engine::Find::ObjectOfType<game::CarPreparations>(); ++frame) {
            Frame();
        }
    }

    CityLayout layout;
};

TEST_F(CityEdgeSceneTest, ATruckDrivenFlatOutAtAStreetEndIsStoppedByTheBarrier) {
    game::CarPreparations* car = engine::Find::ObjectOfType<game::CarPreparations>();
    ASSERT_NE(car, nullptr);
    vehicle::VehicleController& truck = *car->vehicleController;
    engine::Rigidbody& body = *truck.body();
    // Nothing else on the way to the end of the street.
    for (traffic::TrafficCar* traffic : engine::Find::ObjectsOfType<traffic::TrafficCar>()) {
        traffic->gameObject()->SetActive(false);
    }
    // Blocks are kPitch apart from 0 on, so these are a street inside the city and the line along
    // its far edge. The four ends below are where that street, in either direction, meets an edge.
    const float middle = 2.0f * CityLayout::kPitch;
    const float far = CityLayout::kBlocksPerSide * CityLayout::kPitch;
    const struct {
        const char* side;
        Vector3 end;
        Vector3 out;
    } ends[] = {
        {"west", {0.0f, 0.0f, middle}, {-1.0f, 0.0f, 0.0f}},
        {"east", {far, 0.0f, middle}, {1.0f, 0.0f, 0.0f}},
        {"south", {middle, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {"north", {middle, 0.0f, far}, {0.0f, 0.0f, 1.0f}},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.side);
        // The same truck is used for all four ends and comes from the previous barrier, so its
        // state is set anew each time; the velocities are zeroed below so that no motion carries
        // over.
        body.SetIsKinematic(false);
        truck.canControl = true;
        truck.StartEngine();
        // Along the street leading out, a run up of 40 m before the crossing at the edge.
        const Vector3 across(end.out.z, 0.0f, -end.out.x);
        body.SetPosition(end.end - end.out * 40.0f + across * 1.75f + Vector3(0.0f, 0.3f, 0.0f));
        body.SetRotation(engine::QuaternionMath::LookRotation(end.out));
        body.SetVelocity(Vector3(0.0f));
        body.SetAngularVelocity(Vector3(0.0f));
        truck.SetExternalInput(1.0f, 0.0f, 0.0f, 0.0f);
        float reach = -1e9f;
        float fastest = 0.0f;
        for (int tenth = 0; tenth < 100; ++tenth) {
            Simulate(0.1f);
            const Vector3 at = truck.transform()->position();
            // Checked every tenth of a second for 10 s and not just at the end, so a truck that
            // breaks through and rolls back is caught too.
            ASSERT_EQ(CityOutskirts::Outside(layout, at), 0.0f) << at.x << ", " << at.z;
            ASSERT_GT(at.y, -1.0f);
            // Distance past the crossing, measured along `out` and ignoring height. It starts near
            // -40 and turns positive beyond the crossing: at the west end, x = -3 gives (-3 - 0) *
            // -1 = 3.
            reach = std::max(reach, (at.x - end.end.x) * end.out.x + (at.z - end.end.z) * end.out.z);
            fastest = std::max(fastest, truck.speed());
        }
        // Without this and the next check, a truck that never moved would pass the ones in the
        // loop.
        EXPECT_GT(fastest, 30.0f) << "it hit the barrier at speed";
        EXPECT_GT(reach, 0.0f) << "it got past the crossing to the barrier";
        truck.ClearExternalInput();
    }
}

TEST_F(CityEdgeSceneTest, APutBackLeavesTheMissionTimerAndTheFiresAsTheyWere) {
    game::RoadRecovery* recovery = engine::Find::ObjectOfType<game::RoadRecovery>();
    ASSERT_NE(recovery, nullptr);
    game::FiredObject& site = *game::QuestSystem::Instance()->tempFiredObject;
    site.RunFire();
    // Gives the fire and the timer a running state that the put-back could disturb.
    Simulate(1.0f);
    ASSERT_TRUE(site.timerStart);
    const auto fires = [&site] {
        std::vector<int> states;
        for (const auto& object : site.fireList) {
            const auto* flammable = object->GetComponent<Cindral::FlammableObject>();
            // One number per object: 1 if it is active plus 2 if it burns, so 3 is both and 0
            // neither. An object without the component counts as not burning.
            states.push_back((object->activeSelf() ? 1 : 0) + (flammable && flammable->onFire ? 2 : 0));
        }
        return states;
    };
    const std::vector<int> burning = fires();
    const float timeMax = site.timeMax;
    const float elapsed = site.timeCurrent;

    game::Abilities& firefighter = *engine::Find::ObjectOfType<game::Abilities>();
    const CityLayout::Block& park =
        *std::find_if(layout.blocks.begin(), layout.blocks.end(),
                      [](const auto& block) { return block.kind == CityLayout::BlockKind::Park; });
    // The middle of a park lies away from the streets, so standing on a road afterwards is the
    // work of the put-back.
    firefighter.transform()->SetPosition(park.lot.Center() + Vector3(0.0f, 1.0f, 0.0f));
    // True only says that the put-back was taken on; it then runs over time, which is why a second
    // passes before its end and the new place are checked.
    ASSERT_TRUE(recovery->PutBackOnRoad());
    Simulate(1.0f);
    EXPECT_FALSE(recovery->putBackRunning());
    EXPECT_TRUE(layout.OnRoad(firefighter.transform()->position()));

    EXPECT_TRUE(site.timerStart);
    EXPECT_EQ(site.timeMax, timeMax);
    EXPECT_NEAR(site.timeCurrent - elapsed, 1.0f, 0.1f) << "the timer ran on through the put-back";
    EXPECT_EQ(fires(), burning);
    // Compares addresses: the mission has to point at the very same site, not at a rebuilt one.
    EXPECT_EQ(game::QuestSystem::Instance()->tempFiredObject.Get(), &site);
}

TEST_F(CityEdgeSceneTest, TheRoadButtonSitsBelowTheMinimapWithTheTruckControlsAndPutsBack) {
    game::UIManager& hud = *game::UIManager::Instance();
    engine::Transform* found = hud.carCanvas->transform()->Find(content::RoadButtonBuilder::kButtonName);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(hud.carCanvas->activeSelf()) << "hidden on foot, with the rest of the truck controls";
    const engine::RectTransform& rect = engine::RectTransform::Ensure(*found->gameObject());
    // Both anchors at (1, 1) tie the button to the top right corner, so its position is an offset
    // from there: 20 to the left and 270 down, whatever the size of the canvas.
    EXPECT_EQ(rect.anchorMin, engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect.anchorMax, engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(-20.0f, -270.0f));
    EXPECT_EQ(rect.sizeDelta, engine::Vector2(96.0f, 96.0f));
    const engine::Transform* caption = found->Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject()->GetComponent<engine::TextLabel>()->text, "ROAD");

    const engine::Transform& canvas = *hud.transform();
    // The curtain has to be the canvas's last child, so that it comes after the rest of the HUD.
    const engine::Transform& last = *canvas.GetChild(canvas.childCount() - 1);
    EXPECT_EQ(last.gameObject()->name(), content::RoadButtonBuilder::kCurtainName);
    const engine::CanvasGroup& curtain = *last.gameObject()->GetComponent<engine::CanvasGroup>();
    // At rest the curtain must neither catch taps nor be seen, or it would get in the way of the
    // HUD it lies over.
    EXPECT_FALSE(curtain.blocksRaycasts);
    EXPECT_EQ(curtain.alpha, 0.0f);

    game::RoadRecovery& recovery = *engine::Find::ObjectOfType<game::RoadRecovery>();
    // Invoking the click directly runs what is wired to the button without a pointer, so it works
    // while the truck controls are hidden.
    found->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(recovery.putBackRunning());
}

TEST_F(CityEdgeSceneTest, TheGroundReachesPastWhatTheCameraSees) {
    const engine::Camera& camera = *engine::Camera::main();
    EXPECT_LT(camera.farClipPlane, CityOutskirts::kHorizonReach);
    const engine::SceneObject& ground = *engine::Find::ByName("Ground");
    const Vector3 size = ground.GetComponent<engine::BoxCollider>()->size();
    // The horizon is a flat rectangle whose y runs along the world's z, hence the mixed axes. The
    // 0.01 absorbs rounding.
    EXPECT_GE(size.x, layout.horizon.Size().x - 0.01f);
    EXPECT_GE(size.z, layout.horizon.Size().y - 0.01f);
}

TEST_F(CityEdgeSceneTest, ThePaintedStreetsLieOverTheStreetsOfThePlan) {
    int roads = 0;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (object.name() != "Road") {
            return;
        }
        ++roads;
        // Only the position of each piece is tested, not its length or width.
        const Vector3 at = object.transform()->position();
        EXPECT_TRUE(layout.OnRoad(at)) << at.x << ", " << at.z;
        EXPECT_NEAR(at.y, 0.0f, 0.05f);
    });
    // The checks above would also pass with roads missing, or with none at all; the count rules
    // that out.
    EXPECT_EQ(roads, static_cast<int>(layout.roads.size()));
}

} // namespace
