/*
 * Plays a mission until it fails, by running out of time or by burning, and checks what the fail
 * screen then offers: more time, a respawn or the way to the lobby. The tests enter a mission
 * through the main menu and the map, then fail it with SitOutTheTimer or by walking into the
 * flames. Offers are taken by tapping the drawn buttons, and the outcome is read from the survival
 * component, the fire site and the HUD. Order matters within a test, because an offer taken or run
 * out changes what the same visit shows next.
 */
#include "MissionSession.h"

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "game/missions/GlobalResistance.h"

namespace {

using engine::Vector3;
using game::GlobalResistance;

class SecondChancePlayTest : public testing_support::MissionSession {
protected:
    /// The shortest mission and the one a new player is offered.
    static constexpr int kMission = 1;
    /// Seconds per frame while nobody touches the game.
    static constexpr float kSlowFrame = 0.1f;

    // Inactive objects are searched too, because the firefighter's object is switched off while he
    // sits in the truck and the tests still need his survival state then.
    static GlobalResistance& Survival() {
        return *engine::Find::ObjectOfTypeIncludingInactive<GlobalResistance>();
    }
    static bool FailScreenShown() { return game::UIWinScript::Instance()->FailUI->activeInHierarchy(); }
    static bool Shown(const engine::Button& button) { return button.gameObject()->activeInHierarchy(); }
    // A button can be drawn and still refuse taps, so both conditions count. The lobby button, for
    // one, is not interactable while an offer is open.
    static bool Usable(const engine::Button& button) { return Shown(button) && button.interactable; }
    /// To the truck's nearest door until the truck button shows, a tap, and he sits at the wheel.
    void GetIntoTheTruck() {
        game::UIManager& hud = *game::UIManager::Instance();
        game::MovementInput& movement = Movement();
        const engine::Transform& player = *movement.transform();
        ASSERT_TRUE(WalkTo(player, movement.closestDoor->transform()->position(),
                           [&] { return hud.carImage->activeSelf(); }));
        ASSERT_TRUE(Tap(hud.carImage.Get()));
        // Sitting at the wheel is recognised by the firefighter's own object being switched off,
        // not by anything on the truck.
        ASSERT_TRUE(PlayUntil([&] { return !player.gameObject()->activeSelf(); }, 10.0f));
    }
    /// Plays on without touching anything for `seconds` and a little more, until the fail screen
    /// shows. Nobody acts meanwhile, so the frames are those of a slow phone.
    bool SitOutTheTimer(float seconds) {
        // Steps the world directly because PlayUntil would use frames of 1/60 s. Waiting out 60
        // seconds takes at most about 620 steps here instead of some 3700. The two extra seconds
        // leave room for the screen to appear after the timer ends.
        for (float t = 0.0f; t < seconds + 2.0f; t += kSlowFrame) {
            if (FailScreenShown()) {
                return true;
            }
            world.Step(kSlowFrame);
        }
        // The last step may be the one that brings the screen up, so it is checked once more after
        // the loop.
        return FailScreenShown();
    }
};

TEST_F(SecondChancePlayTest, MissionLeftToBurnOffersMoreTimeForTenSecondsAndTakenGivesSixty) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    const float missionTime = game::QuestSystem::Instance()->currentQuest->timeToSolve;

    // Out of time: only the more-time offer is usable, its countdown runs down from 10.
    ASSERT_TRUE(SitOutTheTimer(missionTime));
    // Taken before any further frame runs, so the length of the offer can be measured from the
    // moment the screen was first seen.
    const float failedAt = engine::Time::time();
    {
        // These references stay inside the block because the tap on the lobby button leaves the
        // mission. The next visit looks its objects up again.
        const GlobalResistance& survival = Survival();
        EXPECT_TRUE(Usable(*survival.moreTimeButton));
        EXPECT_FALSE(Shown(*survival.respawnButton));
        EXPECT_FALSE(survival.toLobbyButton->interactable);
        const engine::TextLabel& countdown = *survival.secondsLeftToAddTimeButtonText;
        // One frame passes so that the countdown label has been written before it is read.
        Step();
        EXPECT_EQ(countdown.text, "10");
        // Going from 10 to 5 takes about five seconds, so a limit of six leaves one spare. The
        // wait for the offer to disappear gets the same margin.
        ASSERT_TRUE(PlayUntil([&] { return countdown.text == "5"; }, 6.0f));
        EXPECT_TRUE(Usable(*survival.moreTimeButton));
        ASSERT_TRUE(PlayUntil([&] { return !Shown(*survival.moreTimeButton); }, 6.0f));
        // This guards against an offer withdrawn early; the limits on the two waits above guard
        // against one that stays too long.
        EXPECT_GE(engine::Time::time() - failedAt, GlobalResistance::kSecondChance_s);
        EXPECT_TRUE(Usable(*survival.toLobbyButton));
        EXPECT_TRUE(FailScreenShown());
    }
    ASSERT_TRUE(Tap(Survival().toLobbyButton->gameObject()));
    ASSERT_TRUE(MainMenuShown());

    // The next visit: the offer taken while it is live.
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    ASSERT_TRUE(SitOutTheTimer(missionTime));
    const game::FiredObject& site = Site();
    for (const auto& fire : site.fireList) {
        EXPECT_FALSE(fire->activeInHierarchy()) << "out of time, " << fire->name() << " is switched off";
    }
    ASSERT_TRUE(Tap(Survival().moreTimeButton->gameObject()));
    ASSERT_TRUE(PlayUntil([] { return !FailScreenShown(); }, 10.0f)) << "the video pays the reward";
    EXPECT_TRUE(site.timerStart);
    // The clock starts afresh instead of being extended: the limit is replaced by the granted
    // time, and the elapsed time is back near zero although the whole mission time had passed.
    EXPECT_EQ(site.timeMax, GlobalResistance::kMoreTime_s);
    EXPECT_LT(site.timeCurrent, 1.0f);
    EXPECT_TRUE(Movement().canControl);
    for (const auto& fire : site.fireList) {
        EXPECT_TRUE(fire->activeInHierarchy()) << fire->name() << " burns again";
        // An active object alone would not prove a burning fire, so the flammable component's own
        // state is checked as well.
        EXPECT_TRUE(fire->GetComponent<Cindral::FlammableObject>()->onFire) << fire->name();
    }

    // Once taken, the next time-out of the visit offers no more time.
    ASSERT_TRUE(SitOutTheTimer(GlobalResistance::kMoreTime_s));
    const GlobalResistance& survival = Survival();
    EXPECT_FALSE(Shown(*survival.moreTimeButton));
    EXPECT_FALSE(Shown(*survival.respawnButton));
    EXPECT_TRUE(Usable(*survival.toLobbyButton));
}

TEST_F(SecondChancePlayTest, FirefighterBurnedToDeathIsOfferedOneRespawnPerVisit) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    ASSERT_NO_FATAL_FAILURE(DriveToSite());
    GlobalResistance& survival = Survival();
    const engine::Transform& player = *survival.transform();
    const Vector3 fire = Site().fireList.front()->transform()->position();
    // The walk is meant to end with the fail screen, not on arrival at the fire. Both deaths use
    // the same walk, so they differ only in what the visit has already granted.
    const auto intoTheFire = [&] {
        return WalkTo(
            player, fire, [&] { return FailScreenShown(); }, 60.0f);
    };

    // Into the flames until he drops: the respawn is offered, the way out is not.
    ASSERT_TRUE(intoTheFire());
    // Damage taken in one frame may carry health past zero, so an exact comparison would be too
    // strict. Full health is 1.
    EXPECT_LE(survival.health, 0.0f);
    EXPECT_TRUE(Usable(*survival.respawnButton));
    EXPECT_FALSE(Shown(*survival.moreTimeButton));
    EXPECT_FALSE(survival.toLobbyButton->interactable);

    // Taken: alive with full health, the stick walks him again.
    ASSERT_TRUE(Tap(survival.respawnButton->gameObject()));
    ASSERT_TRUE(PlayUntil([] { return !FailScreenShown(); }, 10.0f)) << "the video pays the respawn";
    EXPECT_EQ(survival.health, 1.0f);
    EXPECT_TRUE(Movement().canControl);
    // Kept as a copy, since the player's position changes as he walks. Moving more than 3 units
    // away from it shows that the stick controls him again.
    const Vector3 risenAt = player.position();
    ASSERT_TRUE(WalkTo(
        player, Truck().transform()->position(),
        [&] { return FlatDistance(player.position(), risenAt) > 3.0f; }, 5.0f));

    // Burned again in the same visit: no second respawn, only the way out.
    ASSERT_TRUE(intoTheFire());
    EXPECT_FALSE(Shown(*survival.respawnButton));
    EXPECT_FALSE(Shown(*survival.moreTimeButton));
    EXPECT_TRUE(Usable(*survival.toLobbyButton));
}

TEST_F(SecondChancePlayTest, MissionOutOfTimeWithTheFirefighterInTheTruckStillOpensTheWayOut) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    ASSERT_NO_FATAL_FAILURE(GetIntoTheTruck());

    ASSERT_TRUE(SitOutTheTimer(game::QuestSystem::Instance()->currentQuest->timeToSolve));
    const GlobalResistance& survival = Survival();
    EXPECT_TRUE(Usable(*survival.moreTimeButton));
    // The firefighter's object is inactive at this point, so this shows that the countdown runs on
    // without him.
    EXPECT_TRUE(PlayUntil([&] { return survival.secondsLeftToAddTimeButtonText->text == "5"; }, 6.0f));
    ASSERT_TRUE(PlayUntil([&] { return !Shown(*survival.moreTimeButton); }, 6.0f));
    EXPECT_TRUE(Usable(*survival.toLobbyButton));
    ASSERT_TRUE(Tap(survival.toLobbyButton->gameObject()));
    EXPECT_TRUE(MainMenuShown());
}

TEST_F(SecondChancePlayTest, MoreTimeTakenAtTheWheelKeepsTheTruckControls) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    ASSERT_NO_FATAL_FAILURE(GetIntoTheTruck());
    const game::UIManager& hud = *game::UIManager::Instance();
    const engine::SceneObject& firefighter = *Movement().gameObject();
    // Checked before the time-out too, so that finding the truck controls present at the end means
    // they were kept.
    ASSERT_TRUE(hud.carCanvas->activeSelf());

    ASSERT_TRUE(SitOutTheTimer(game::QuestSystem::Instance()->currentQuest->timeToSolve));
    const GlobalResistance& survival = Survival();
    ASSERT_TRUE(Usable(*survival.moreTimeButton));
    ASSERT_TRUE(Tap(survival.moreTimeButton->gameObject()));
    ASSERT_TRUE(PlayUntil([] { return !FailScreenShown(); }, 10.0f)) << "the video pays the reward";

    EXPECT_TRUE(Site().timerStart);
    EXPECT_FALSE(firefighter.activeSelf()) << "he is still at the wheel";
    EXPECT_TRUE(hud.carCanvas->activeSelf()) << "and can still drive";
    // The hose button belongs to the controls on foot, which must not come back while he is still
    // driving.
    EXPECT_FALSE(hud.hoseImage->activeSelf());
}

} // namespace
