/*
 * Checks what winning, failing, respawning and leaving do to a mission: the result labels, the
 * stored gold, experience and quest status, and the state of the running site. The tests start a
 * mission through the MissionRun fixture, call the result screen's handlers directly and read the
 * outcome back from the save, the preferences and the scene objects. A win pays at once but leaves
 * the mission current; the return button, or a double reward without ads, ends it.
 */
#include "game/missions/MissionRun.h"

#include "engine/store/PlayerPrefs.h"
#include "game/progression/SaveSystem.h"
#include "game/services/Ads_Manager.h"
#include "game/ui/MainMenu.h"

#include <gtest/gtest.h>

namespace {

using game::UIWinScript;

class ResultTest : public mission_testing::MissionRun {
protected:
    // Read from the save and not from the label, so a reward that is shown but never stored fails
    // the test.
    static int StoredGold() { return game::SaveSystem::CreateOrGetSaves().gold; }
    static std::string StoredStatus(const std::string& quest) {
        return engine::PlayerPrefs::GetString(quest);
    }
};

TEST(UIWinScriptReward, TruncatesTheMultipliedRewardAndDoublesRepeatWins) {
    // A repeat win is doubled before the fraction is cut off: 1.5 x 3 = 4.5 pays 4, while the
    // repeat win pays 9 and not 2 x 4 = 8.
    const struct {
        float earning;
        int base;
        bool gold;
        int expected;
    } cases[] = {{1.25f, 100, false, 125}, {1.25f, 100, true, 250}, {0.0f, 100, false, 0},
                 {1.5f, 3, false, 4},      {1.5f, 3, true, 9},      {1.1f, 10, false, 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIWinScript::MoneyReward(c.earning, c.base, c.gold), c.expected)
            << c.earning << " x " << c.base;
    }
}

TEST_F(ResultTest, FirstWinPaysTheTruckMultiplierAndARepeatWinPaysTwice) {
    StartMission();
    result->OnWin();
    EXPECT_EQ(quest->questStatus, game::QuestSystem::completedQuest);
    EXPECT_EQ(StoredStatus("Quest2"), "completedQuest");
    EXPECT_EQ(StoredStatus("Quest1"), "newQuest") << "every mission's status is stored";
    EXPECT_EQ(moneyLabel->text, "125");
    EXPECT_EQ(reputationLabel->text, "7");
    EXPECT_EQ(experienceLabel->text, "30");
    // The offer quotes twice the 125 just paid.
    EXPECT_EQ(claimLabel->text, "CLAIM 250$");
    EXPECT_EQ(StoredGold(), 125);
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().experience, 30);
    EXPECT_EQ(game::MainMenu::Instance()->reputation, 7);
    EXPECT_TRUE(winScreen->activeSelf());
    EXPECT_FALSE(site->timerStart);
    EXPECT_TRUE(result->noSounds);
    EXPECT_EQ(quests->currentQuest, quest) << "only the return button ends the mission";

    // The status stored by the first win makes this one a repeat, so 2 x 125 is added and the
    // total becomes 375.
    result->OnWin();
    EXPECT_EQ(StoredStatus("Quest2"), "goldCompletedQuest");
    EXPECT_EQ(moneyLabel->text, "250");
    EXPECT_EQ(StoredGold(), 125 + 250);
}

TEST_F(ResultTest, NoTruckMultiplierStillPaysReputationAndExperience) {
    inventory->currentEarning = 0.0f;
    StartMission();
    result->OnWin();
    EXPECT_EQ(moneyLabel->text, "0");
    EXPECT_EQ(StoredGold(), 0);
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().experience, 30);
    EXPECT_EQ(game::MainMenu::Instance()->reputation, 7);
}

TEST_F(ResultTest, FailFreezesTheMissionAndRespawnBringsItBack) {
    StartMission();
    // Fire 0 is out and fire 1 is not, which lets the checks after the respawn tell the two apart.
    Burnable(*site, 0).extinguished = true;
    site->FireDisable();
    result->OnFail();
    // A repeated failure must add nothing that a single OnRespawn could not undo.
    result->OnFail();
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(movement->canControl);
    EXPECT_FALSE(site->timerStart);
    EXPECT_TRUE(result->noSounds);

    result->OnRespawn();
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_TRUE(movement->canControl);
    EXPECT_TRUE(site->timerStart);
    EXPECT_FALSE(result->noSounds);
    EXPECT_FALSE(site->fireList[0]->activeSelf());
    EXPECT_TRUE(site->fireList[1]->activeSelf());
}

TEST_F(ResultTest, ReturnButtonEndsTheMissionAndLoadsTheMenuBehindTheLoadingScreen) {
    StartMission();
    result->OnWin();
    game::GameManager* manager = MakeGameManager();
    result->OnPressReturnButton();
    EXPECT_EQ(quests->currentQuest, nullptr);
    ASSERT_EQ(manager->sceneLoading.size(), 1u);
    EXPECT_TRUE(manager->loadingScreen->gameObject()->activeSelf());
    // The load takes effect over frames; the limit of ten ends the loop even if the menu never
    // becomes active.
    for (int frame = 0; frame < 10 && world.scenes().GetActiveScene()->buildIndex() != 3; ++frame) {
        Frame();
    }
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), game::GameManager::MAIN_MENU);
}

TEST_F(ResultTest, DoubleRewardWithoutAdsPaysFiveHundredAndLeaves) {
    StartMission();
    result->OnWin();
    game::Ads_Manager* ads = Make("ads")->AddComponent<game::Ads_Manager>();
    ads->AdsEnabled = false;
    MakeGameManager();
    result->OnPressDoubleReward();
    // The bonus is a constant, independent of the mission's reward, and comes on top of the 125
    // that OnWin has already stored.
    EXPECT_EQ(StoredGold(), 125 + UIWinScript::kNoAdsDoubleReward);
    EXPECT_TRUE(ads->doubleReward);
    EXPECT_EQ(quests->currentQuest, nullptr);
}

TEST_F(ResultTest, DoubleRewardWithAdsWaitsForTheVideo) {
    StartMission();
    result->OnWin();
    game::Ads_Manager* ads = Make("ads")->AddComponent<game::Ads_Manager>();
    ads->AdsEnabled = true;
    result->OnPressDoubleReward();
    EXPECT_TRUE(ads->doubleReward);
    EXPECT_EQ(StoredGold(), 125) << "nothing is paid before the video was watched";
    EXPECT_EQ(quests->currentQuest, quest);
}

} // namespace
