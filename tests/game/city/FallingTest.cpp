/*
 * Moves box bodies into a pedestrian's trigger and checks when its animator changes state and when
 * its `Pedestrian` component is switched off and on again. The fixture puts the trigger and
 * `Falling` on a child of the pedestrian; a test then makes a mover, runs a frame and brings the
 * mover into contact. The tests keep a running clock made of the simulated spans, so changing one
 * span shifts each later check.
 */
#include "CityScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/Falling.h"
#include "packages/traffic/Pedestrian.h"
#include "packages/vehicle/VehicleController.h"

namespace {

class FallingTest : public city_testing::CityTest {
protected:
    FallingTest() {
        physics();
        engine::SceneObject* body = Make("pedestrian");
        animator = AddAnimator(body);
        passer = body->AddComponent<traffic::Pedestrian>();
        engine::SceneObject* hitbox = Make("hitbox", body);
        auto* trigger = hitbox->AddComponent<engine::BoxCollider>();
        trigger->SetSize({0.6f, 1.8f, 0.6f});
        trigger->SetCenter({0, 0.9f, 0});
        trigger->SetIsTrigger(true);
        falling = hitbox->AddComponent<game::Falling>();
        // With a wait of 2 s the pedestrian is still down at 1.9 s, standing up at 2.1 s and
        // walking again between 4.9 s and 5.1 s, about 3 s later.
        falling->wakeUpTime = 2.0f;
    }

    /// A kinematic box body parked away from the pedestrian; a vehicle when asked.
    engine::SceneObject* MakeMover(const std::string& name, bool vehicle) {
        engine::SceneObject* mover = Make(name);
        mover->transform()->SetPosition({20, 0.9f, 0});
        mover->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
        mover->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        if (vehicle) {
            mover->AddComponent<vehicle::VehicleController>();
        }
        return mover;
    }

    /// Drives the mover into the pedestrian, then away again.
    void Touch(engine::SceneObject* mover) {
        // Each position is held for 0.1 s so that physics runs with the boxes overlapping and then
        // apart; a second call is therefore a new contact, not a continued one.
        mover->transform()->SetPosition({0, 0.9f, 0});
        Simulate(0.1f);
        mover->transform()->SetPosition({20, 0.9f, 0});
        Simulate(0.1f);
    }

    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    engine::Animator* animator = nullptr;
    traffic::Pedestrian* passer = nullptr;
    game::Falling* falling = nullptr;
};

TEST_F(FallingTest, VehicleKnocksThePedestrianDownUntilItStandsUpAndWalksOn) {
    engine::SceneObject* truck = MakeMover("truck", true);
    Frame();
    ASSERT_EQ(State(), "Walk");
    Touch(truck); // 0.2 s
    EXPECT_FALSE(passer->enabled());
    EXPECT_EQ(State(), "fall");
    Simulate(1.7f); // 1.9 s
    EXPECT_EQ(State(), "fall");
    Simulate(0.2f); // 2.1 s
    EXPECT_EQ(State(), "Stand Up");
    EXPECT_FALSE(passer->enabled());
    Simulate(2.8f); // 4.9 s
    EXPECT_FALSE(passer->enabled());
    Simulate(0.2f); // 5.1 s
    EXPECT_TRUE(passer->enabled());
}

TEST_F(FallingTest, EveryVehicleContactRunsItsOwnFallAndWait) {
    engine::SceneObject* truck = MakeMover("truck", true);
    Frame();
    Touch(truck); // first contact near 0.05 s
    Simulate(0.8f);
    Touch(truck);   // second contact near 1.05 s
    Simulate(3.9f); // 5.1 s: the first wait enabled the pedestrian
    EXPECT_TRUE(passer->enabled());
    // The first wait ends near 5.05 s and the second near 6.05 s. Switching the pedestrian off by
    // hand in between shows that the second wait enables it by itself.
    passer->SetEnabled(false);
    Simulate(0.6f); // 5.7 s
    EXPECT_FALSE(passer->enabled());
    Simulate(0.5f); // 6.2 s: the second wait enables it again
    EXPECT_TRUE(passer->enabled());
}

TEST_F(FallingTest, ContactWithoutAVehicleDoesNothing) {
    engine::SceneObject* crate = MakeMover("crate", false);
    Frame();
    Touch(crate);
    Simulate(6.0f);
    EXPECT_TRUE(passer->enabled());
    EXPECT_EQ(State(), "Walk");
}

TEST_F(FallingTest, VehiclePartsCountAsTheVehicle) {
    engine::SceneObject* truck = MakeMover("truck", true);
    engine::SceneObject* bumper = Make("bumper", truck);
    bumper->transform()->SetLocalPosition({0, 0, 3});
    bumper->AddComponent<engine::BoxCollider>()->SetSize({2, 0.5f, 0.5f});
    Frame();
    // The truck's own box spans z from -5 to -1 and misses the trigger, which starts at -0.3. The
    // bumper's centre lands on z = 0, and it carries no controller of its own.
    truck->transform()->SetPosition({0, 0.9f, -3}); // only the bumper reaches the pedestrian
    Simulate(0.1f);
    EXPECT_FALSE(passer->enabled());
    EXPECT_EQ(State(), "fall");
}

} // namespace
