/*
 * Checks a fire site on top of the shared mission scene: lighting its burnables, counting down the
 * quest, reacting to arrivals, granting a second chance and showing the fly-over camera. The
 * countdown advances with game time, writes to the HUD label and, when time runs out, puts the
 * fire out and raises the fail screen. Most timer tests step in quarter seconds, which floats
 * represent exactly, so the elapsed times can be compared without tolerance.
 */
#include "game/missions/MissionScene.h"

#include "engine/physics/BoxCollider.h"
#include "game/firefighter/Abilities.h"
#include "packages/vehicle/VehicleController.h"

#include <gtest/gtest.h>

namespace {

using mission_testing::MissionScene;

class FiredObjectTest : public MissionScene {
protected:
    game::FiredObject* site = nullptr;
    engine::TextLabel* timer = nullptr;

    void SetUp() override {
        // Has to run first: the site, label and hud used below depend on the base scene.
        MissionScene::SetUp();
        site = MakeSite("Site_1a", 3);
        timer = Make("timer")->AddComponent<engine::TextLabel>();
        hud->timerText = timer;
    }

    /// A collider on an object carrying `T`.
    template <typename T> engine::Collider& Visitor() {
        engine::SceneObject* visitor = Make("visitor");
        visitor->AddComponent<T>();
        return *visitor->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(FiredObjectTest, RunFireLightsWhatWasNotPutOut) {
    engine::SceneObject* extra = Make("extra");
    extra->SetActive(false);
    site->firedObject = extra;
    site->needToActivateFiredObject = true;
    // Marked before the fire starts, so RunFire must skip this one and light the other two.
    Burnable(*site, 0).extinguished = true;
    site->RunFire();
    EXPECT_TRUE(site->fireFog->activeSelf());
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_FALSE(site->fireList[0]->activeSelf());
    EXPECT_TRUE(site->fireList[1]->activeSelf());
    EXPECT_TRUE(site->fireList[2]->activeSelf());
}

TEST_F(FiredObjectTest, TimerReportsRemainingSecondsOnEveryFrameWithAWholeInterval) {
    // Elapsed time is rounded to whole seconds and reported when that is a multiple of the
    // interval; with 1 every frame qualifies. After 0.25 s the remaining 1.75 s is shown as 0:01.
    site->timerOffsetForInformating = 1.0f;
    site->RunQuestTimer(2.0f);
    Frame(0.25f);
    EXPECT_EQ(timer->text, "0:01");
    Frames(3, 0.25f);
    EXPECT_EQ(timer->text, "0:01");
    EXPECT_EQ(site->timeCurrent, 1.0f);
    // Elapsed time is now exactly 2.0 s, which does not yet end the quest; the next frame, at 2.25
    // s, goes past the limit and does.
    Frames(4, 0.25f);
    EXPECT_EQ(timer->text, "0:00") << "the last report before the time-up shows 0 seconds";
    EXPECT_TRUE(site->timerStart);
    EXPECT_FALSE(failScreen->activeSelf());
    Frame(0.25f);
    EXPECT_FALSE(site->timerStart);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(site->fireFog->activeSelf());
    for (const auto& burnable : site->fireList) {
        EXPECT_FALSE(burnable->activeSelf());
    }
}

TEST_F(FiredObjectTest, TheDefaultIntervalReportsOnlyDuringTheFirstHalfSecond) {
    site->RunQuestTimer(100.0f);
    Frame(0.25f);
    EXPECT_EQ(timer->text, "1:39");
    // Clearing the label makes a fresh report visible even when its text would be the same as
    // before.
    timer->text.clear();
    Frame(0.25f);
    EXPECT_EQ(timer->text, "1:39") << "half a second still rounds to 0";
    timer->text.clear();
    // From 0.75 s on, the elapsed time rounds to 1 or more, and up to 2.5 s no multiple of the
    // default interval comes up.
    Frames(8, 0.25f);
    EXPECT_EQ(timer->text, "");
}

TEST_F(FiredObjectTest, TimeGivenBackReportsMoreThanTheMaximum) {
    site->timerOffsetForInformating = 1.0f;
    site->RunQuestTimer(60.0f);
    // Negative elapsed time stands for seconds given back: after one frame it is -29.75, so 60 +
    // 29.75 = 89.75 s remain, shown as 1:29.
    site->timeCurrent = -30.0f;
    Frame(0.25f);
    EXPECT_EQ(timer->text, "1:29");
}

TEST_F(FiredObjectTest, ThePausedGameStopsTheTimer) {
    site->RunQuestTimer(10.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.25f);
    EXPECT_EQ(site->timeCurrent, 0.0f);
    // The time scale is set through a static call, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(FiredObjectTest, ArrivalShowsTheIconsAndClearsTheFogEveryTime) {
    site->RunFire();
    site->OnTriggerEnter(Visitor<game::Abilities>());
    EXPECT_FALSE(site->fireFog->activeSelf());
    for (std::size_t i = 0; i < site->fireList.size(); ++i) {
        EXPECT_TRUE(Burnable(*site, i).fireIcon->activeSelf());
    }
    // Undoes part of the first arrival so that the second, this time a vehicle, has something to
    // restore.
    Burnable(*site, 1).fireIcon->SetActive(false);
    site->fireFog->SetActive(true);
    site->OnTriggerEnter(Visitor<vehicle::VehicleController>());
    EXPECT_TRUE(Burnable(*site, 1).fireIcon->activeSelf());
    EXPECT_FALSE(site->fireFog->activeSelf());
}

TEST_F(FiredObjectTest, AnyOtherVisitorChangesNothing) {
    site->RunFire();
    site->OnTriggerEnter(Visitor<engine::Rigidbody>());
    EXPECT_TRUE(site->fireFog->activeSelf());
    EXPECT_FALSE(Burnable(*site, 0).fireIcon->activeSelf());
}

TEST_F(FiredObjectTest, ASecondChanceRelightsOnlyWhatStillBurnsAndRaisesTheBar) {
    site->RunFire();
    // The raised maximum leaves room for the increase. Two burnables are still alight, and each
    // adds one to the bar: 1 + 2 = 3.
    bar->SetMaxValue(10.0f);
    bar->SetValue(1.0f);
    Burnable(*site, 1).extinguished = true;
    // Switches every burnable off, so whatever is active afterwards was relit by the next call.
    site->FireDisable();
    site->TurnOnNonCompletedFireObjects();
    EXPECT_TRUE(site->fireList[0]->activeSelf());
    EXPECT_FALSE(site->fireList[1]->activeSelf());
    EXPECT_TRUE(site->fireList[2]->activeSelf());
    EXPECT_EQ(bar->value(), 3.0f);
}

TEST_F(FiredObjectTest, FlyOverShowsTheCameraForItsTimeAndHidesTheTruckControls) {
    engine::SceneObject* camera = Make("fly-over camera");
    camera->SetActive(false);
    site->firedObjectCamera = camera;
    site->cameraDisableOffset = 2.0f;
    Frame();
    site->RunCameraAnimation();
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(carControls->activeSelf());
    // The checks fall at 1.9 s and 2.1 s, on either side of the 2 second offset.
    Simulate(1.9f);
    EXPECT_TRUE(camera->activeSelf());
    Simulate(0.2f);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(carControls->activeSelf());
}

} // namespace
