/*
 * Plays a mission from its start to a win, a timeout or a death and checks the screens, the
 * progress bar and what is stored. The first fixture adds the shop items and clears the equipped
 * flag, so the opening frames dress the firefighter and start the mission by themselves. Its tests
 * therefore simulate a moment first, then light the crates, and then put them out or let the time
 * run. The second fixture starts the mission directly and drives the counting component by hand.
 * Rewards and statuses are read back through SaveSystem and PlayerPrefs.
 */
#include "game/missions/MissionRun.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/QuestCompleteChecker.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/MainMenu.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using game::CharacterPart_SO;

/// The city of a whole mission: the firefighter model with its body parts, the shop's seven worn
/// items, the truck and its spawn place, and the HUD and result screens of the run.
class MissionFlowTest : public mission_testing::MissionRun {
protected:
    std::array<std::shared_ptr<CharacterPart_SO>, 7> items;
    engine::SceneObject* spawnPlace = nullptr;

    void SetUp() override {
        // The base set-up comes first because it creates the firefighter, survival component and
        // inventory that are filled in below.
        MissionRun::SetUp();
        for (const char* part : {"Sk_Firefighter_Torso", "Sk_Firefighter_NewTorso", "Sk_Firefighter_Leg",
                                 "Sk_Firefighter_NewLeg", "Sk_Firefighter_Respiratory_system.balon",
                                 "Standart_gloves", "Standart_boots", "helmet05"}) {
            engine::SceneObject* child = Make(part, firefighter);
            child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(PlainMaterial());
            // Each part starts hidden, so one found active later was switched on by the dressing.
            child->SetActive(false);
        }
        // The order follows the inventory slots assigned below: mask, cylinder, helmet, torso,
        // legs, gloves, boots. The helmet, torso and leg titles repeat names of children made
        // above, while "mask01" has no such child.
        const char* refTitles[] = {"mask01", "", "helmet05", "Sk_Firefighter_NewTorso", "Sk_Firefighter_Leg",
                                   "",       ""};
        for (std::size_t i = 0; i < items.size(); ++i) {
            CharacterPart_SO::Definition definition;
            definition.refTitle = refTitles[i];
            definition.texture = engine::Texture::Solid("item " + std::to_string(i), engine::Color::Red());
            items[i] = std::make_shared<CharacterPart_SO>(definition);
            // The stats grow with the item, so leaving one out or counting one twice changes every
            // total. With k running from 1 to 7 the totals are 28 for fire resistance and for
            // insulation, 14 for filtering and 280 for the reserve. These values are exact in a
            // float, which lets the tests compare without a tolerance.
            const float k = static_cast<float>(i + 1);
            items[i]->fireResistance = k;
            items[i]->thermalInsulation = k;
            items[i]->oxygenFiltering = 0.5f * k;
            items[i]->oxygenReserve = 10.0f * k;
        }
        inventory->maskTemplate = items[0];
        inventory->oxygen_cylinderTemplate = items[1];
        inventory->helmetsTemplate = items[2];
        inventory->torsoTemplate = items[3];
        inventory->legsTemplate = items[4];
        inventory->glovesTemplate = items[5];
        inventory->bootsTemplate = items[6];

        // The name registered here has to equal the truckTemplate set below.
        world.templates().Register("Fire Truck", [] { return engine::SceneObject::Create("fire truck"); });
        inventory->equipedCar = std::make_shared<game::Firetruck_SO>();
        inventory->equipedCar->truckTemplate = "Fire Truck";
        spawnPlace = Make("Spawn Place");
        spawnPlace->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        // Left over from an earlier visit; the dressing starts the totals again.
        survival->fireResistance = survival->oxygenReserve = 99.0f;
        // The base set-up left this true to skip the dressing. Cleared, it lets the first frames
        // dress the firefighter and start the mission, so these tests do not call StartMission.
        inventory->alreadyEquiped = false;
    }

    // Call this once the mission has started: MakeSite leaves the crates switched off, and the
    // start switches them on. The simulated second also counts towards the mission time.
    void LightTheSite() {
        for (std::size_t i = 0; i < site->fireList.size(); ++i) {
            Burnable(*site, i).SetOnFireFromCenter();
        }
        Simulate(1.0f);
    }

    // Extinguishes a crate at its own position in a single call. No frame follows, so the checks
    // after it rely on the progress bar and the win screen being updated within that call.
    void PutOut(std::size_t i) {
        Cindral::FlammableObject& crate = Burnable(*site, i);
        crate.IncrementalExtinguish(crate.transform()->position(), 1.0f, 0.0f);
    }

    // Takes a pointer to member so that one loop serves every float stat; for oxygenFiltering it
    // gives 0.5 * (1 + ... + 7) = 14.
    float Sum(float CharacterPart_SO::*stat) const {
        float sum = 0.0f;
        for (const auto& item : items) {
            sum += (*item).*stat;
        }
        return sum;
    }

    int ActiveIndex() { return world.scenes().GetActiveScene()->buildIndex(); }
};

TEST_F(MissionFlowTest, TheCityDressesTheFirefighterAndStartsTheMissionOncePerVisit) {
    engine::LogCapture log;
    Simulate(0.1f);
    // The leftover 99 must be gone: the total is 28, where adding to the old value would give 127.
    EXPECT_EQ(survival->fireResistance, Sum(&CharacterPart_SO::fireResistance));
    EXPECT_EQ(survival->thermalInsulation, Sum(&CharacterPart_SO::thermalInsulation));
    EXPECT_EQ(survival->oxygenFiltering, Sum(&CharacterPart_SO::oxygenFiltering));
    EXPECT_EQ(survival->oxygenReserve, Sum(&CharacterPart_SO::oxygenReserve));
    EXPECT_TRUE(firefighter->transform()->Find("Sk_Firefighter_NewTorso")->gameObject()->activeSelf());
    EXPECT_FALSE(firefighter->transform()->Find("Sk_Firefighter_Torso")->gameObject()->activeSelf());
    EXPECT_EQ(result->player.Get(), abilities);
    EXPECT_EQ(quests->currentQuest, quest);
    EXPECT_TRUE(site->timerStart);
    EXPECT_EQ(log.Count("SelectQuest"), 1) << "the mission start is reported once";
    Simulate(1.0f);
    // A further second has passed since the start, so this also shows that later frames do not
    // spawn another truck.
    EXPECT_EQ(spawnPlace->transform()->childCount(), 1) << "one truck per visit";

    // The inventory is read again after the scene change, so the last check depends on it
    // outliving the city scene.
    world.scenes().LoadScene(game::GameManager::MAIN_MENU);
    Simulate(0.1f);
    EXPECT_FALSE(inventory->alreadyEquiped) << "the next visit of the city dresses again";
}

TEST_F(MissionFlowTest, PuttingOutBothFiresWinsAndStoresStatusAndReward) {
    Simulate(0.1f);
    LightTheSite();
    PutOut(0);
    EXPECT_FALSE(winScreen->activeSelf());
    // The mission asks for two iterations, so one crate put out moves the bar to 1 without
    // winning.
    EXPECT_EQ(bar->value(), 1.0f);
    PutOut(1);
    EXPECT_TRUE(winScreen->activeSelf());
    EXPECT_TRUE(site->questCompleted);
    EXPECT_FALSE(site->timerStart);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest2"), "completedQuest");
    // The quest's reward of 100 times the inventory's currentEarning of 1.25 gives 125. The
    // experience of 30 is stored unscaled.
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, 125);
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().experience, 30);

    Simulate(20.0f);
    EXPECT_FALSE(failScreen->activeSelf()) << "a won mission cannot run out of time";
    // Made only now because the manager's own start heads for the menu, which would end the city
    // visit if it existed earlier.
    MakeGameManager();
    result->OnPressReturnButton();
    EXPECT_EQ(quests->currentQuest, nullptr);
    Simulate(0.5f);
    EXPECT_EQ(ActiveIndex(), game::GameManager::MAIN_MENU);
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, 125) << "the reward survives the way back";
}

TEST_F(MissionFlowTest, RunningOutOfTimeFailsAndTheOfferExpires) {
    Simulate(0.1f);
    LightTheSite();
    PutOut(0);
    // The full 90 seconds come on top of the 1.1 already simulated, so the limit is certain to
    // have passed while the second crate is still lit.
    Simulate(quest->timeToSolve);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(site->fireList[1]->activeSelf()) << "the fires go out with the time";
    EXPECT_TRUE(survival->moreTimeButton->gameObject()->activeSelf());
    // The way to the lobby stays blocked as long as the offer of more time is open, and opens once
    // the offer has expired.
    EXPECT_FALSE(survival->toLobbyButton->interactable);
    Simulate(10.5f);
    EXPECT_FALSE(survival->moreTimeButton->gameObject()->activeSelf());
    EXPECT_TRUE(survival->toLobbyButton->interactable);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Quest2")) << "a lost mission changes no status";
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, 0);
}

TEST_F(MissionFlowTest, TimeUpWithoutAFirefighterStillFailsTheMission) {
    Simulate(0.1f);
    // Only the component is destroyed, and the frame after it lets the removal take effect before
    // the time runs out.
    engine::Destroy(survival);
    Frame();
    // Moving the clock to its limit makes the next frame the timeout, without simulating the whole
    // 90 seconds.
    site->timeCurrent = site->timeMax;
    Frame();
    EXPECT_FALSE(site->timerStart);
    EXPECT_TRUE(failScreen->activeSelf());
}

TEST_F(MissionFlowTest, TimeUpWhileSeatedInTheTruckStillOffersMoreTime) {
    Simulate(0.1f);
    LightTheSite();
    // Seated in a truck the firefighter's object is switched off.
    firefighter->SetActive(false);
    site->timeCurrent = site->timeMax;
    Frame();
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_TRUE(survival->canRespawn);
    EXPECT_TRUE(survival->moreTimeButton->gameObject()->activeSelf());
}

TEST_F(MissionFlowTest, StandingInFireKillsAndTheRespawnLetsTheMissionBeWon) {
    firefighter->AddComponent<engine::CapsuleCollider>();
    // The body lets the physics report contact with the flames' trigger; being kinematic, it is
    // not moved by gravity or collisions.
    firefighter->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Simulate(0.1f);
    LightTheSite();
    engine::SceneObject* flames = Make("flames");
    flames->SetTag("Fire");
    flames->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // Equal fire resistance and insulation: 0.01 health per physics step.
    Simulate(2.2f);
    EXPECT_LE(survival->health, 0.0f);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(movement->canControl);
    EXPECT_TRUE(survival->respawnButton->gameObject()->activeSelf());

    // The flames go before the respawn, since the firefighter would otherwise keep losing health
    // in them.
    engine::Destroy(flames);
    survival->RespawnPlayer();
    Simulate(0.1f);
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_TRUE(site->timerStart);
    // Neither crate was put out before the death, so both are needed now to reach the required
    // two.
    PutOut(0);
    PutOut(1);
    EXPECT_TRUE(winScreen->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest2"), "completedQuest");
}

// Starts the mission directly, as the base set-up marks the firefighter as already equipped and no
// shop items are needed. Each CheckQuestComplete call then stands for one finished task.
class QuestCompleteCheckerTest : public mission_testing::MissionRun {
protected:
    game::QuestCompleteChecker* checker = nullptr;

    void SetUp() override {
        MissionRun::SetUp();
        checker = Make("checker")->AddComponent<game::QuestCompleteChecker>();
        // A win depends on this being set; the last test clears it to show that.
        checker->fireStationTransform = Make("fire station")->transform();
        StartMission();
        Frame();
    }
};

TEST_F(QuestCompleteCheckerTest, WinsAtTheRequiredCountAndStoresTheSilver) {
    // Nothing assigns a player here, and the checker is found to hold its own transform.
    EXPECT_EQ(checker->playerTransfrom.Get(), checker->transform());
    checker->CheckQuestComplete();
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(winScreen->activeSelf());
    checker->CheckQuestComplete();
    EXPECT_TRUE(winScreen->activeSelf());
    // The silver is the plain reward of 100, without the 1.25 applied to the gold in the full
    // mission.
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().silver, quest->moneyReward);
    // The quest grants 7, so the expected reputation is 14.
    EXPECT_EQ(game::MainMenu::Instance()->reputation, 2 * quest->reputationReword)
        << "the win screen and the counter each pay reputation";
}

// The second call reaches the required two, so the absent station alone holds back the win.
TEST_F(QuestCompleteCheckerTest, WithoutAFireStationItCountsButNeverWins) {
    checker->fireStationTransform = nullptr;
    checker->CheckQuestComplete();
    checker->CheckQuestComplete();
    EXPECT_EQ(checker->currentIterations, 2);
    EXPECT_EQ(bar->value(), 2.0f);
    EXPECT_FALSE(winScreen->activeSelf());
}

} // namespace
