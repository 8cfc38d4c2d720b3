/*
 * Plays through the firefighter's actions at the truck: driving it, taking and returning the hose,
 * and aiming the nozzle. Tests press the same buttons as the player and advance the scene in
 * steps, because a click merely starts an action that finishes later through walking, timers and
 * blends. The results are spread over movement, buttons, cameras, HUD, doors and rope, so each
 * test compares several of them to catch one being left behind.
 */
#include "TruckScene.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/truck/CalculatePath.h"
#include "packages/rope/RopeAttachment.h"

#include <vector>

namespace {

using testing_support::TruckScene;

// Adds a clean start and a rope lookup to the truck scene. The steps in SetUp let the scene start
// up before a test clicks anything.
class AbilitiesTest : public TruckScene {
protected:
    void SetUp() override {
        // This flag is static and outlives a scene, so a test that ended inside the truck would
        // otherwise affect the next one.
        game::CalculatePath::inCar = false;
        Step(3);
    }

    // Ropes are looked up under the solver and not through abilities->hoseRope, so a rope that is
    // no longer referenced would still be counted.
    std::vector<rope::Rope*> Ropes() { return solver->gameObject()->GetComponentsInChildren<rope::Rope>(); }
};

TEST_F(AbilitiesTest, EnteringWalksToTheDoorAndHandsControlToTheTruck) {
    Click(carButton);
    EXPECT_TRUE(movement->carAvailability);
    EXPECT_TRUE(movement->startedAction);
    EXPECT_TRUE(game::CalculatePath::inCar);
    Step();
    EXPECT_TRUE(player->activeSelf()) << "the click only raises the request";
    // The player walks to the door first, and the player object is switched off at the moment of
    // entering. That makes it the signal that the handover is done.
    ASSERT_TRUE(StepUntil([&] { return !player->activeSelf(); }, 10.0f));

    engine::Transform* door = truck.car->doors[0].Get();
    EXPECT_EQ(player->transform()->parent(), door);
    // Multiplying by (1, 0, 1) removes the height, so just the horizontal distance to the door is
    // limited to 1.
    EXPECT_LE(engine::VectorMath::Distance(player->transform()->position() * engine::Vector3(1, 0, 1),
                                           door->position() * engine::Vector3(1, 0, 1)),
              1.0f);
    EXPECT_EQ(truck.doors[0]->partState, PartState::Busy);
    // Entering occupies the door that was used and leaves the other one free.
    EXPECT_EQ(truck.doors[1]->partState, PartState::Empty);
    EXPECT_EQ(carButton->currentPart, PartState::Busy);
    EXPECT_EQ(carButton->busyObj.Get(), door);
    EXPECT_EQ(carButton->controllerOfCar.Get(), truck.controller);
    EXPECT_EQ(abilities->lastCarController.Get(), truck.car);
    EXPECT_TRUE(truck.controller->canControl);
    EXPECT_TRUE(truck.controller->engineRunning());
    EXPECT_FALSE(truck.body->isKinematic());
    EXPECT_TRUE(truck.flashers->animateLights);
    EXPECT_TRUE(truck.car->activeCamera->activeSelf());
    EXPECT_FLOAT_EQ(truck.car->tpsCamera->xAxis.value, 30.0f);
    EXPECT_TRUE(hud->carCanvas->activeSelf());
    // carAvailability stays set while the player is seated, whereas startedAction is cleared as
    // soon as the entering is complete.
    EXPECT_TRUE(movement->carAvailability);
    EXPECT_FALSE(movement->startedAction);
    EXPECT_TRUE(abilities->firstEntering);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(look->TouchSensitivity_x, 130.0f);

    const engine::Vector3 seat = player->transform()->localPosition();
    Step(20);
    EXPECT_EQ(player->transform()->localPosition(), seat) << "an inactive player runs no physics step";
}

TEST_F(AbilitiesTest, LeavingFreesTheDoorsAndParksTheTruckSilentAndDark) {
    ASSERT_TRUE(EnterTruck());
    // The second door is marked busy by hand, since entering takes just the first. Leaving must
    // free both.
    truck.doors[1]->partState = PartState::Busy;
    Click(carButton);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_EQ(truck.doors[0]->partState, PartState::Empty);
    EXPECT_EQ(truck.doors[1]->partState, PartState::Empty);
    EXPECT_EQ(carButton->currentPart, PartState::Empty);
    EXPECT_FALSE(carButton->controllerOfCar);
    EXPECT_FALSE(movement->carAvailability);
    EXPECT_FALSE(game::CalculatePath::inCar);
    EXPECT_FALSE(truck.controller->canControl);
    EXPECT_FALSE(truck.controller->engineRunning());
    EXPECT_TRUE(truck.body->isKinematic());
    EXPECT_FALSE(truck.flashers->animateLights);
    EXPECT_FALSE(truck.car->sirenState);
    EXPECT_FALSE(truck.siren->isPlaying());
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(truck.car->activeCamera->activeSelf());
    EXPECT_FALSE(hud->carCanvas->activeSelf());
}

TEST_F(AbilitiesTest, HoseIsTakenTwoSecondsAfterTheGrabAndItsRopeASecondLater) {
    Click(hoseButton);
    // hoseAvailability drops when the player reaches the hose, and the two seconds are counted
    // from there. The walk may take up to 12 s and is not part of the timing.
    ASSERT_TRUE(StepUntil([&] { return !movement->hoseAvailability; }, 12.0f));
    EXPECT_TRUE(movement->startedAction);
    // The checks at 1.9 s and 2.1 s enclose the moment at which the hose changes to busy.
    Simulate(1.9f);
    EXPECT_EQ(hoseButton->currentPart, PartState::Empty);
    Simulate(0.2f);
    EXPECT_EQ(hoseButton->currentPart, PartState::Busy);
    EXPECT_TRUE(abilities->hoseEquiped);
    EXPECT_FALSE(movement->canRun);
    EXPECT_FALSE(animator->GetBool("CanRun"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_FALSE(movement->startedAction);
    EXPECT_TRUE(hud->crosshair->activeSelf());
    EXPECT_TRUE(hud->waterImage->activeSelf());
    EXPECT_TRUE(aimCamera->gameObject()->activeSelf());
    EXPECT_FALSE(simpleCamera->gameObject()->activeSelf());
    // The hose is already in hand, but its rope is still to come and the look sensitivity is
    // unchanged at 130.
    EXPECT_TRUE(Ropes().empty());
    EXPECT_FLOAT_EQ(look->TouchSensitivity_x, 130.0f);

    // This brings the time to 3.3 s after the grab, beyond the extra second that the rope takes.
    // Sensitivity doubles to 260 together with the rope.
    Simulate(1.2f);
    ASSERT_EQ(Ropes().size(), 1u);
    rope::Rope& hose = *Ropes()[0];
    EXPECT_EQ(abilities->hoseRope.Get(), &hose);
    EXPECT_FLOAT_EQ(hose.maxBending, 0.05f);
    EXPECT_FLOAT_EQ(hose.stretchCompliance, 0.01f);
    EXPECT_EQ(hose.collisionMaterial, abilities->highFrictionMaterial);
    // The mask holds one bit per layer. The bits of player and truck must be cleared so that the
    // rope does not collide with them, while layer 0 stays in.
    EXPECT_EQ(hose.collisionLayers & (1 << kPlayerLayer), 0);
    EXPECT_EQ(hose.collisionLayers & (1 << kTruckLayer), 0);
    EXPECT_NE(hose.collisionLayers & 1, 0);
    const std::vector<rope::RopeAttachment*> pins = hose.GetComponents<rope::RopeAttachment>();
    ASSERT_EQ(pins.size(), 2u);
    // The order of the pins matters: the first holds the rope's start at the truck and the second
    // its end at the nozzle tip.
    EXPECT_EQ(pins[0]->target.Get(), truck.hose->transform());
    EXPECT_EQ(pins[1]->target.Get(), tip->transform());
    EXPECT_FLOAT_EQ(look->TouchSensitivity_x, 260.0f);
    EXPECT_FLOAT_EQ(look->TouchSensitivity_y, 260.0f);

    // After half a second of simulation the first and last particles must still sit on their pins.
    Simulate(0.5f);
    EXPECT_NEAR(
        engine::VectorMath::Distance(hose.GetParticlePosition(0), truck.hose->transform()->position()), 0.0f,
        1e-3f);
    EXPECT_NEAR(engine::VectorMath::Distance(hose.GetParticlePosition(hose.particleCount() - 1),
                                             tip->transform()->position()),
                0.0f, 1e-3f);
}

TEST_F(AbilitiesTest, HoseButtonReturnsAHeldHoseAndTakesItAnew) {
    ASSERT_TRUE(UseHose());
    // Taking the hose and building its rope are a second apart, so 1.5 s is enough for the rope to
    // exist.
    Simulate(1.5f);
    ASSERT_EQ(Ropes().size(), 1u);
    ASSERT_TRUE(UseHose());
    EXPECT_EQ(hoseButton->currentPart, PartState::Empty);
    // The button is free at once, but the rope is looked for one step later, when its destruction
    // has taken effect.
    Step();
    EXPECT_TRUE(Ropes().empty());
    EXPECT_FALSE(abilities->hoseEquiped);
    EXPECT_TRUE(movement->canRun);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_FALSE(hud->crosshair->activeSelf());
    EXPECT_FALSE(hud->waterImage->activeSelf());
    EXPECT_TRUE(simpleCamera->gameObject()->activeSelf());
    EXPECT_FALSE(aimCamera->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(look->TouchSensitivity_x, 130.0f);

    ASSERT_TRUE(UseHose());
    EXPECT_EQ(hoseButton->currentPart, PartState::Busy);
}

TEST_F(AbilitiesTest, HosePutBackBeforeItsRopeIsBuiltGetsNoRope) {
    ASSERT_TRUE(UseHose());
    // The hose goes back before the rope's second has passed. Waiting 1.5 s shows that the pending
    // rope was dropped and not just delayed.
    abilities->DestroyRope();
    Simulate(1.5f);
    EXPECT_TRUE(Ropes().empty());
}

// The held state is set by hand, so there is no rope to destroy. The button and the ability to run
// are still restored, but the aiming camera stays on.
TEST_F(AbilitiesTest, PuttingBackWithoutALiveRopeLeavesTheCamerasAlone) {
    hoseButton->currentPart = PartState::Busy;
    movement->canRun = false;
    abilities->HoseCamera();
    abilities->DestroyRope();
    EXPECT_EQ(hoseButton->currentPart, PartState::Empty);
    EXPECT_TRUE(movement->canRun);
    EXPECT_TRUE(aimCamera->gameObject()->activeSelf());
}

TEST_F(AbilitiesTest, ArmRigBlendsInShowingTheNozzleAndOutHidingIt) {
    hand->activateRig = true;
    // The weight moves at about 2 per second: half way after 0.25 s and complete after 0.5 s. The
    // nozzle is visible from the blend in until the blend out has ended.
    Simulate(0.25f);
    EXPECT_NEAR(armRig->weight, 0.5f, 0.05f);
    EXPECT_TRUE(nozzle->activeSelf());
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(armRig->weight, 1.0f);
    // The request flag clears itself when the blend is complete, so the opposite request can
    // follow without any clean-up.
    EXPECT_FALSE(hand->activateRig);
    hand->deactivateRig = true;
    Simulate(0.75f);
    EXPECT_FLOAT_EQ(armRig->weight, 0.0f);
    EXPECT_FALSE(hand->deactivateRig);
    EXPECT_FALSE(nozzle->activeSelf());
}

TEST_F(AbilitiesTest, NozzleAndWaterSweepAimAtTheLookTarget) {
    cameraObject->transform()->SetRotation(engine::QuaternionMath::Euler(0, 40, 0));
    hand->activateRig = true;
    Simulate(1.0f);
    const engine::Vector3 toTarget =
        glm::normalize(lookTarget->transform()->position() - nozzle->transform()->position());
    // The nozzle points along its forward axis but the water sweep along its up axis, so each is
    // compared with the target direction using its own axis. One degree of error is allowed.
    EXPECT_LT(engine::VectorMath::Angle(nozzle->transform()->forward(), toTarget), 1.0f);
    engine::Transform& jet = *Cindral::RaycastExtinguish::Instance()->transform();
    EXPECT_EQ(jet.parent(), tip->transform());
    EXPECT_LT(engine::VectorMath::Angle(jet.up(), toTarget), 1.0f);
}

} // namespace
