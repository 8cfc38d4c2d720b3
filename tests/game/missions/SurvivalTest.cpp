/*
 * Checks how fire and smoke wear down a firefighter, and what the fail screen offers after a death
 * or when time runs out. Fire contact is delivered by calling the trigger callbacks directly, one
 * call for one physics step, while smoke, gauges, overlays and countdowns run on simulated time.
 * Tests that bring up the fail screen start the mission first, because the fail flow also stops
 * and restarts the site's timer and fires. The second chances are then taken through the same
 * methods the buttons would use.
 */
#include "game/missions/MissionRun.h"

#include "engine/core/Clock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "game/services/Ads_Manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::GlobalResistance;

class SurvivalTest : public mission_testing::MissionRun {
protected:
    engine::Collider* flames = nullptr;

    void SetUp() override {
        MissionRun::SetUp();
        // Contact is delivered by hand; far away, its smoke does not reach the firefighter.
        engine::SceneObject* fire = Make("flames");
        fire->transform()->SetPosition({500.0f, 0.0f, 0.0f});
        fire->SetTag("Fire");
        flames = fire->AddComponent<engine::BoxCollider>();
        flames->SetIsTrigger(true);
        // The expected numbers below rest on these values: a fire step costs 0.01 health, and a
        // smoke tick at 2 m costs 0.1 * (maxDistance - 2) = 0.8.
        survival->fireResistance = 3.0f;
        survival->thermalInsulation = 3.0f;
        survival->oxygenFiltering = 1.0f;
        survival->oxygenReserve = 1.0f;
        survival->maxDistance = 10.0f;
        survival->delay = 1.0f;
    }

    /// A burning object tagged "Fire" whose smoke is 2 m away by the ground-plane measure.
    Cindral::FlammableObject* SmokeAtTwoMetres() {
        Cindral::FlammableObject* crate = MakeCrate("smoking crate", {4.0f, 0.5f, 0.0f});
        crate->gameObject()->SetTag("Fire");
        return crate;
    }

    // Death is noticed by the frame update here, so some time must pass after health is set. Death
    // by fire contact shows at once, without a frame.
    void Die() {
        survival->health = 0.0f;
        Simulate(0.05f);
    }
};

TEST_F(SurvivalTest, FireAtEqualProtectionCostsTheDamageFactorPerStepAndKillsAtTheHundredth) {
    StartMission();
    // Ninety-nine steps of 0.01 leave 0.01 of health, so the firefighter must still be alive here.
    for (int step = 0; step < 99; ++step) {
        survival->OnTriggerStay(*flames);
    }
    EXPECT_NEAR(survival->health, 0.01f, 1e-4f);
    EXPECT_FALSE(failScreen->activeSelf());
    survival->OnTriggerStay(*flames);
    // A hundred float subtractions need not land exactly on 0, so one more contact makes sure the
    // level is used up.
    survival->OnTriggerStay(*flames);
    EXPECT_LE(survival->health, 0.0f);
    EXPECT_TRUE(failScreen->activeSelf()) << "health at 0 brings up the fail screen";
    EXPECT_FALSE(movement->canControl);
    EXPECT_FALSE(site->timerStart);
}

TEST_F(SurvivalTest, BurningShakesTheGamepad) {
    engine::ScriptedInput& input = world.Service<engine::InputSystem>().scripted();
    StartMission();
    // Starting the mission alone must not rumble, so the reading after the contact belongs to the
    // burn.
    EXPECT_FALSE(input.lastRumble());
    survival->OnTriggerStay(*flames);
    ASSERT_TRUE(input.lastRumble());
    EXPECT_GT(input.lastRumble()->lowFrequency, 0.5f);
    EXPECT_GT(input.lastRumble()->seconds, 0.0f);
}

TEST_F(SurvivalTest, OnlyFireTaggedCollidersBurnAndTheOverlayFollowsContact) {
    engine::SceneObject* wall = Make("wall");
    engine::Collider& plain = *wall->AddComponent<engine::BoxCollider>();
    // Both callbacks get the untagged collider, since entering raises the overlay and staying
    // costs health; each has to check the tag itself.
    survival->OnTriggerEnter(plain);
    survival->OnTriggerStay(plain);
    EXPECT_EQ(survival->health, 1.0f);
    EXPECT_FALSE(survival->cameraBurn->activeSelf());

    survival->OnTriggerEnter(*flames);
    EXPECT_TRUE(survival->cameraBurn->activeSelf());
    EXPECT_TRUE(Playing(game::GameManager::SCREAM));
    survival->OnTriggerExit(*flames);
    EXPECT_FALSE(Playing(game::GameManager::SCREAM));
    // 3.4 s and then 3.6 s in all bracket the 3.5 s limit. The scream stops at once on leaving,
    // while the overlay lingers.
    Simulate(3.4f);
    EXPECT_TRUE(survival->cameraBurn->activeSelf()) << "the overlay stays 3.5 s after leaving";
    Simulate(0.2f);
    EXPECT_FALSE(survival->cameraBurn->activeSelf());
}

TEST_F(SurvivalTest, ZeroProtectionSumsKeepEveryLossFinite) {
    const struct {
        float fireResistance, thermalInsulation, oxygenFiltering, oxygenReserve;
    } cases[] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}, {0, 0, 0, 0}, {-2, 1, -1, -1}};
    StartMission();
    for (const auto& c : cases) {
        GlobalResistance& weak = *Make("weak")->AddComponent<GlobalResistance>();
        weak.fireResistance = c.fireResistance;
        weak.thermalInsulation = c.thermalInsulation;
        weak.oxygenFiltering = c.oxygenFiltering;
        weak.oxygenReserve = c.oxygenReserve;
        weak.maxDistance = 10.0f;
        // The same clothing with every missing protection replaced by a little.
        const auto some = [](float sum) { return sum > 0.0f ? sum : 0.5f; };
        // Thermal insulation is copied unchanged, so the two differ only in the protections that
        // were missing. Where the fire resistance was present both have equal fire protection,
        // which is why the comparison allows equality.
        GlobalResistance& thin = *Make("thin")->AddComponent<GlobalResistance>();
        thin.fireResistance = some(c.fireResistance);
        thin.thermalInsulation = c.thermalInsulation;
        thin.oxygenFiltering = some(c.oxygenFiltering);
        thin.oxygenReserve = some(c.oxygenReserve);
        thin.maxDistance = 10.0f;

        EXPECT_TRUE(std::isfinite(weak.FireDamage()));
        EXPECT_TRUE(std::isfinite(weak.SmokeDamage(0.0f)));
        EXPECT_GE(weak.FireDamage(), thin.FireDamage()) << "no protection is never better than some";
        EXPECT_GE(weak.SmokeDamage(0.0f), thin.SmokeDamage(0.0f));
        // Goes through the real contact path too, since one loss that is not finite would spoil
        // health for good.
        weak.OnTriggerStay(*flames);
        EXPECT_TRUE(std::isfinite(weak.health));
    }
}

TEST_F(SurvivalTest, SmokeTicksEveryFiveSecondsAndTakesHealthOnceTheAirIsGone) {
    SmokeAtTwoMetres();
    // The first tick falls between 4.4 and 4.6 s and the second between 9.3 and 9.5 s, which fits
    // a timer rounded to whole seconds: 4.5 counts as 5 and 9.5 as 10.
    Simulate(4.4f);
    EXPECT_EQ(survival->oxygen, 1.0f);
    EXPECT_TRUE(Playing(game::GameManager::COUGH));
    EXPECT_GT(survival->blurry->color.a, 0.0f) << "the smoke overlay whitens";
    Simulate(0.2f);
    // 0.1 * 8 = 0.8, so the first tick leaves 0.2 of air. The second takes it to -0.6, as the
    // level is not held at 0, and the same tick lowers health to 0.2.
    const float tick = 0.1f * (10.0f - 2.0f);
    EXPECT_NEAR(survival->oxygen, 1.0f - tick, 1e-5f);
    EXPECT_EQ(survival->health, 1.0f);
    Simulate(4.7f);
    EXPECT_NEAR(survival->oxygen, 1.0f - tick, 1e-5f) << "one tick per multiple of five";
    Simulate(0.2f);
    EXPECT_NEAR(survival->oxygen, 1.0f - 2.0f * tick, 1e-5f);
    EXPECT_NEAR(survival->health, 1.0f - tick, 1e-5f) << "the tick that empties the air also burns";
}

TEST_F(SurvivalTest, LeavingTheSmokeKeepsItsTimeAndClearsTheOverlay) {
    SmokeAtTwoMetres();
    Simulate(3.0f);
    const float whitened = survival->blurry->color.a;
    // 100 m is far beyond maxDistance, so the count stops at about 3 s and is kept rather than
    // reset.
    survival->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    Simulate(3.0f);
    EXPECT_NEAR(survival->smokeTimer, 3.0f, 0.05f);
    EXPECT_LT(survival->blurry->color.a, whitened);
    EXPECT_FALSE(Playing(game::GameManager::COUGH));
    survival->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // 3.0 + 1.7 = 4.7 s passes the first tick. A count begun afresh would stand at 1.7 s and take
    // no air.
    Simulate(1.7f);
    EXPECT_LT(survival->oxygen, 1.0f) << "the second exposure goes on with the same count";
}

TEST_F(SurvivalTest, AnExtinguishedFireOrAWinScreenGivesNoSmoke) {
    for (int variant = 0; variant < 2; ++variant) {
        Cindral::FlammableObject* crate = SmokeAtTwoMetres();
        // The first round puts the fire out and the second leaves it burning with the end-screen
        // flag set, so each condition is shown to be enough by itself.
        crate->extinguished = variant == 0;
        result->noSounds = variant == 1;
        survival->smokeTimer = 0.0f;
        // Six seconds would include a tick if the smoke counted. The timer itself must not move
        // either, or a later exposure would start with time already on it.
        Simulate(6.0f);
        EXPECT_EQ(survival->oxygen, 1.0f);
        EXPECT_EQ(survival->smokeTimer, 0.0f);
        // Removed so that the next round has only its own crate within reach.
        engine::Destroy(crate->gameObject());
        Frame();
    }
}

TEST_F(SurvivalTest, GaugesFollowTheLevelsAtTheirSpeedAndShowPercentages) {
    survival->oxygenReserve = 50.0f;
    survival->health = 0.5f;
    survival->oxygen = 0.5f;
    Simulate(0.2f);
    // The bar moves at about one full length a second: 0.2 s takes it from 1 to 0.8. The further
    // second is more than it needs, and it must stop exactly on 0.5.
    EXPECT_NEAR(survival->healthIndicator->fillAmount(), 0.8f, 0.03f);
    Simulate(1.0f);
    EXPECT_EQ(survival->healthIndicator->fillAmount(), 0.5f);
    EXPECT_EQ(survival->healthPercent->text, "50%");
    // Air is shown as level times reserve, 0.5 * 50 = 25.0, with one decimal, while health is the
    // plain level as a whole percentage.
    EXPECT_EQ(survival->oxygenPercent->text, "25.0%");
}

TEST_F(SurvivalTest, TheRespawnOfferComesOnceAVisitAndRespawnProtectsForFiveSeconds) {
    StartMission();
    // One crate is put out before the death, so the respawn can be seen to relight only the other.
    Burnable(*site, 0).extinguished = true;
    Die();
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_TRUE(survival->respawnButton->gameObject()->activeSelf());
    EXPECT_TRUE(survival->respawnButton->interactable);
    // The way to the lobby is locked while an offer is open and opens once it is used up or has
    // run out.
    EXPECT_FALSE(survival->toLobbyButton->interactable);
    EXPECT_TRUE(survival->canRespawn);

    survival->RespawnPlayer();
    EXPECT_EQ(survival->health, 1.0f);
    EXPECT_EQ(survival->oxygen, 1.0f);
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_TRUE(movement->canControl);
    EXPECT_TRUE(site->timerStart);
    EXPECT_FALSE(site->fireList[0]->activeSelf()) << "what was put out stays out";
    EXPECT_TRUE(site->fireList[1]->activeSelf());

    SmokeAtTwoMetres();
    // Whitened by hand, so that the overlay has something to clear while smoke is still near.
    survival->blurry->color = engine::Color::White();
    // Fifty steps would otherwise cost 0.5 health, and the 4.9 s that follow include the moment of
    // a smoke tick, so both kinds of harm are really put to the test.
    for (int step = 0; step < 50; ++step) {
        survival->OnTriggerStay(*flames);
    }
    Simulate(4.9f);
    EXPECT_EQ(survival->health, 1.0f) << "neither fire nor smoke while invincible";
    EXPECT_EQ(survival->oxygen, 1.0f);
    EXPECT_LT(survival->blurry->color.a, 0.1f);
    // Brings the time since the respawn to 5.1 s, just past the protection.
    Simulate(0.2f);
    EXPECT_FALSE(survival->isInvicible);
    survival->OnTriggerStay(*flames);
    EXPECT_LT(survival->health, 1.0f);

    Die();
    EXPECT_FALSE(survival->respawnButton->gameObject()->activeSelf()) << "the second death offers no respawn";
    EXPECT_TRUE(survival->toLobbyButton->interactable);
}

TEST_F(SurvivalTest, TheOfferCountsDownTenSecondsOfGameTime) {
    StartMission();
    Die();
    Simulate(5.0f);
    EXPECT_EQ(survival->secondsLeftToRespawnButtonText->text, "5");
    // The ring is the parent of the countdown text, and its fill is the share of the ten seconds
    // left.
    const auto& ring = *survival->secondsLeftToRespawnButtonText->transform()->parent()->gameObject();
    EXPECT_NEAR(ring.GetComponent<engine::Image>()->fillAmount(), 0.5f, 0.01f);
    engine::Time::SetTimeScale(0.0f);
    // Many frames pass but no scaled time does, so five seconds remain. The 5.1 s after the scale
    // is back take the total to 10.1.
    Frames(600);
    EXPECT_TRUE(survival->canRespawn) << "a paused game stops the countdown";
    engine::Time::SetTimeScale(1.0f);
    Simulate(5.1f);
    EXPECT_FALSE(survival->canRespawn);
    EXPECT_FALSE(survival->respawnButton->gameObject()->activeSelf());
    EXPECT_TRUE(survival->toLobbyButton->interactable);
}

TEST_F(SurvivalTest, TimeUpOffersMoreTimeUntilItWasTakenOnce) {
    StartMission();
    survival->health = 0.5f;
    // The timer is put at its limit, so the next frame ends the mission with the firefighter
    // alive. That brings up the time offer and not the respawn.
    site->timeCurrent = site->timeMax;
    Frame();
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_TRUE(survival->moreTimeButton->gameObject()->activeSelf());
    EXPECT_FALSE(survival->respawnButton->gameObject()->activeSelf());
    EXPECT_FALSE(survival->toLobbyButton->interactable);
    EXPECT_FALSE(survival->addedMoreTimeOnce) << "only taking more time uses the offer up";
    EXPECT_FALSE(site->fireList[1]->activeSelf());

    survival->AddMoreTime();
    EXPECT_TRUE(site->timerStart);
    // The extra time replaces the old limit and the clock starts again from 0; it is not added to
    // what had run.
    EXPECT_EQ(site->timeMax, GlobalResistance::kMoreTime_s);
    EXPECT_EQ(site->timeCurrent, 0.0f);
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_TRUE(site->fireList[1]->activeSelf()) << "the unfinished fires come back";
    EXPECT_EQ(survival->health, 0.5f) << "more time restores nothing";

    // Runs the clock out again, now with the offer already taken, so the lobby button is open from
    // the start.
    site->timeCurrent = site->timeMax;
    Frame();
    EXPECT_FALSE(survival->moreTimeButton->gameObject()->activeSelf());
    EXPECT_TRUE(survival->toLobbyButton->interactable);
}

TEST_F(SurvivalTest, TheOfferRunsOutWithTheFirefighterSeatedInTheTruck) {
    StartMission();
    // The survival component sits on this object, so its own frame updates stop with it. The
    // countdown has to run without them, or the lobby button would stay locked.
    firefighter->SetActive(false);
    site->timeCurrent = site->timeMax;
    Frame();
    ASSERT_TRUE(failScreen->activeSelf());
    ASSERT_TRUE(survival->moreTimeButton->gameObject()->activeSelf());
    Simulate(5.0f);
    EXPECT_EQ(survival->secondsLeftToAddTimeButtonText->text, "5");
    Simulate(5.2f);
    EXPECT_FALSE(survival->moreTimeButton->gameObject()->activeSelf());
    EXPECT_TRUE(survival->toLobbyButton->interactable) << "the way back to the menu opens";
}

TEST_F(SurvivalTest, SecondChanceButtonsAskForARewardedVideoOnlyWhenAdsAreOn) {
    // Pairs each button's method with the one flag it should raise, so a single loop covers all
    // three.
    const struct {
        void (*press)(GlobalResistance&);
        bool game::Ads_Manager::*flag;
    } presses[] = {
        {[](GlobalResistance& r) { r.RespawnPlayerAD(); }, &game::Ads_Manager::spawnAgain},
        {[](GlobalResistance& r) { r.AddMoreTimeAd(); }, &game::Ads_Manager::addMoreTime},
        {[](GlobalResistance& r) { r.AddMoreTimeInGame(); }, &game::Ads_Manager::addMoreTimeInGame}};
    game::Ads_Manager* ads = Make("ads")->AddComponent<game::Ads_Manager>();
    for (const auto& p : presses) {
        for (bool enabled : {false, true}) {
            ads->AdsEnabled = enabled;
            ads->*p.flag = false;
            // An enabled press leaves the scale at 0, so it is set back before each press. With
            // ads off it has to stay at 1.
            engine::Time::SetTimeScale(1.0f);
            p.press(*survival);
            EXPECT_EQ(ads->*p.flag, enabled);
            EXPECT_EQ(engine::Time::timeScale(), enabled ? 0.0f : 1.0f);
        }
    }
    engine::Time::SetTimeScale(1.0f);
}

} // namespace

namespace {

TEST_F(SurvivalTest, TheHeatRoundAnObjectBurnsUntilTheObjectIsOut) {
    // Placed 500 m off so its smoke stays out of reach. The tag is on the heat child and the
    // extinguished state on the crate above it, so the contact has to look up from the collider to
    // find it.
    Cindral::FlammableObject* crate = MakeCrate("hot crate", {500.0f, 0.5f, 0.0f});
    engine::SceneObject* heat = Make("heat", crate->gameObject());
    heat->SetTag("Fire");
    auto* box = heat->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    crate->SetOnFireFromCenter();
    StartMission();
    Frame();
    survival->OnTriggerStay(*box);
    const float burnt = survival->health;
    EXPECT_LT(burnt, 1.0f) << "the heat of a burning object burns";
    crate->IncrementalExtinguish(crate->transform()->position(), 5.0f, 0.0f);
    ASSERT_TRUE(crate->extinguished);
    // The collider and its tag are unchanged; only the crate's state differs from the contact that
    // burned.
    survival->OnTriggerStay(*box);
    EXPECT_EQ(survival->health, burnt) << "the heat of an object that is out no longer burns";
}

} // namespace
