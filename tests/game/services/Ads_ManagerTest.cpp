/*
 * Runs Ads_Manager against the ad package's headless video and checks what each placement pays. A
 * test raises a request flag on the manager, starts a video through ShowRewardVideo and simulates
 * past its length; the outcome is then read from the gold, the result screen, the mission site or
 * the resistance object. The flags are the shared state: a paid reward is expected to lower its
 * flag, while a video that pays nothing leaves it raised for a later one. Settings have to be in
 * use before the manager is created, and the mission and result screen have to exist before the
 * video ends.
 */
#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/services/Ads_Manager.h"
#include "game/services/ServicesSettings.h"
#include "game/ui/MainMenu.h"
#include "packages/ads/AdMediation.h"

#include <memory>
#include <string>

namespace {

using game::Ads_Manager;

// Length of the headless video. Tests that need to look in the middle of a video simulate a
// fraction of it.
constexpr float kVideo_s = 1.0f;

class Ads_ManagerTest : public testing_support::WorldTest {
protected:
    Ads_Manager* ads = nullptr;
    int goldBefore = 0;

    void SetUp() override {
        game::ServicesSettings settings;
        settings.adAppKey = "0c1d2e3f";
        settings.ads.videoSeconds = kVideo_s;
        // Put in use before the manager is created, so that it starts with this app key and the
        // short video.
        game::ServicesSettings::Use(settings);
        ads = Make("Ads")->AddComponent<Ads_Manager>();
        Frame();
        // Taken after the manager's first frame, so later differences come from the test's own
        // videos and not from the start.
        goldBefore = Gold();
    }

    static int Gold() { return game::MainMenu::Instance()->gold; }

    // Changes how the next headless video ends. The current settings are copied and put back with
    // one field altered, so the video length chosen in SetUp stays in force.
    void Outcome(ads::HeadlessOutcome outcome) {
        ads::AdSettings settings = ads::AdMediation::Get().settings();
        settings.headlessOutcome = outcome;
        ads::AdMediation::Get().Configure(settings);
    }

    // Plays one video to its end: the extra 0.1 s carries the simulation past the close, so any
    // reward has been handled on return. Flags that the reward depends on are raised before this
    // call.
    void Watch(const std::string& placement) {
        ads->ShowRewardVideo(placement);
        Simulate(kVideo_s + 0.1f);
    }

    /// The result screen with its money text and double-reward button.
    game::UIWinScript* ResultScreen() {
        game::UIWinScript* result = game::UIWinScript::Instance();
        // The double-reward payment writes its total into moneyReword and hides doubleReward, so
        // both must be wired before a video with that placement ends.
        result->moneyReword = Make("money")->AddComponent<engine::TextLabel>();
        result->reputatuinReward = Make("reputation")->AddComponent<engine::TextLabel>();
        result->expReward = Make("experience")->AddComponent<engine::TextLabel>();
        result->doubleReward = Make("double reward button");
        return result;
    }

    /// A running mission `index` with a site, selected in the inventory.
    game::FiredObject* RunMission(float earning, int money, game::QuestSystem::QuestStatus status) {
        auto quest = std::make_shared<game::Quest>();
        quest->name = "Quest1";
        quest->questIndex = 1;
        quest->moneyReward = money;
        quest->questStatus = status;
        auto* site = Make("Site_1")->AddComponent<game::FiredObject>();
        quest->firedObject = site;
        game::QuestSystem* quests = game::QuestSystem::Instance();
        // The list is replaced, not extended, so a second call within a test leaves one mission.
        // The same quest object becomes both the current one and the inventory's selected one, and
        // the site is reachable from the quest and from tempFiredObject.
        quests->quests = {quest};
        quests->currentQuest = quest;
        quests->tempFiredObject = site;
        game::Inventory::Instance()->selectedQuest = quest;
        game::Inventory::Instance()->currentEarning = earning;
        return site;
    }
};

TEST_F(Ads_ManagerTest, CreationEnablesAdsAndSurvivesSceneLoads) {
    EXPECT_TRUE(ads->AdsEnabled);
    EXPECT_EQ(Ads_Manager::Instance(), ads);
    EXPECT_TRUE(ads::AdMediation::Get().initialized());
    // Being in the persistent scene is what keeps the manager alive when another scene is loaded;
    // the tutorial fixture below depends on it.
    EXPECT_EQ(ads->gameObject()->scene(), engine::SceneManager::Get().persistentScene());
}

TEST_F(Ads_ManagerTest, VideoStandsTheGameStillUntilItCloses) {
    engine::LogCapture log;
    ads->ShowRewardVideo(Ads_Manager::kGetFreeCoins);
    // Raised after the video has started, which shows that the flag is read when the reward
    // arrives and not when the video is requested.
    ads->getCoinsReward = true;
    EXPECT_TRUE(log.Contains("Show Rewarded Video"));
    // Half of the one-second video has passed, so it is still open and the time scale must be 0.
    // The next step brings the total to 1.5 s, past the close, although game time stood still.
    Simulate(kVideo_s * 0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Simulate(kVideo_s);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Gold(), goldBefore + 500);
    EXPECT_FALSE(ads->getCoinsReward);
}

TEST_F(Ads_ManagerTest, EarlyCloseLeavesTheFlagSoTheNextRewardedVideoAlsoPaysFreeCoins) {
    // Closing early restores the time scale but earns nothing, so the free-coins request stays
    // raised.
    Outcome(ads::HeadlessOutcome::CloseEarly);
    ads->ShowRewardVideo(Ads_Manager::kGetFreeCoins);
    ads->getCoinsReward = true;
    Simulate(kVideo_s + 0.1f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_TRUE(ads->getCoinsReward);

    Outcome(ads::HeadlessOutcome::Watch);
    // A different placement is watched on purpose: the 500 coins follow the leftover flag, not the
    // placement name.
    Watch(Ads_Manager::kPlus35Sec);
    EXPECT_EQ(Gold(), goldBefore + 500);
    EXPECT_FALSE(ads->getCoinsReward);
}

TEST_F(Ads_ManagerTest, NoVideoAvailableRestoresTimeAndGrantsNothing) {
    Outcome(ads::HeadlessOutcome::Unavailable);
    engine::LogCapture log;
    // Time is stopped beforehand, so finding a scale of 1 afterwards proves that the manager
    // restored it even though no video was shown.
    engine::Time::SetTimeScale(0.0f);
    ads->spawnAgain = true;
    Watch(Ads_Manager::kSpawnAgain);
    EXPECT_TRUE(log.Contains("Ad Not Loaded Yet!"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(ads->spawnAgain);
}

TEST_F(Ads_ManagerTest, DoubleRewardPaysTheMissionMoneyOnceMore) {
    struct Case {
        game::QuestSystem::QuestStatus status;
        int granted;
        const char* shown;
    };
    // The mission is worth 101 * 1.5 = 151.5. A completed quest grants 151 and shows 302, twice
    // the truncated value. A gold one grants 303, which is 151.5 doubled before truncation, and
    // shows 604, which is 151 times four; the text and the grant are therefore rounded at
    // different points.
    for (const Case& c : {Case{game::QuestSystem::completedQuest, 151, "302"},
                          Case{game::QuestSystem::goldCompletedQuest, 303, "604"}}) {
        SCOPED_TRACE(c.shown);
        RunMission(1.5f, 101, c.status);
        game::UIWinScript* result = ResultScreen();
        // Read again in each pass, because the first case has already raised the gold above
        // goldBefore.
        const int before = Gold();
        ads->doubleReward = true;
        Watch(Ads_Manager::kDoubleReward);
        EXPECT_EQ(Gold(), before + c.granted);
        EXPECT_EQ(result->moneyReword->text, c.shown);
        EXPECT_FALSE(result->doubleReward->activeSelf());
        EXPECT_FALSE(ads->doubleReward);
    }
}

TEST_F(Ads_ManagerTest, DoubleRewardIsPaidOnlyForItsOwnPlacement) {
    RunMission(1.0f, 100, game::QuestSystem::completedQuest);
    game::UIWinScript* result = ResultScreen();
    ads->doubleReward = true;
    // The flag is up but the placement is another one, so nothing is paid, the button stays
    // visible and the request survives. Free coins, by contrast, do not depend on the placement.
    Watch(Ads_Manager::kPlus35Sec);
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_TRUE(result->doubleReward->activeSelf());
    EXPECT_TRUE(ads->doubleReward);
}

class Ads_ManagerTutorialTest : public Ads_ManagerTest {
protected:
    void SetUp() override {
        // The manager is created first and the tutorial scene loaded afterwards, so these tests
        // use a manager that has lived through a scene change; goldBefore also dates from before
        // the load.
        Ads_ManagerTest::SetUp();
        engine::SceneManager::Get().Register(game::GameManager::TUTORIAL, "Tutorial", [](engine::Scene&) {});
        engine::SceneManager::Get().LoadScene(game::GameManager::TUTORIAL);
        Frame();
    }
};

TEST_F(Ads_ManagerTutorialTest, DoubleRewardFlagPaysAFlatBonusAndSkipsTheTutorialStep) {
    ASSERT_EQ(Ads_Manager::Instance(), ads);
    game::UIWinScript* result = ResultScreen();
    ads->doubleReward = true;
    ads->tutorialReward = true;
    Watch(Ads_Manager::kDoubleReward);
    // With both flags raised doubleReward wins: a flat 1000 goes to the gold, whatever the
    // mission, while tutoriaReward stays at 1 and tutorialReward stays raised.
    EXPECT_EQ(Gold(), goldBefore + 1000);
    EXPECT_EQ(result->tutoriaReward, 1);
    EXPECT_TRUE(ads->tutorialReward);
}

TEST_F(Ads_ManagerTutorialTest, TutorialRewardDoublesTheTutorialPayment) {
    game::UIWinScript* result = ResultScreen();
    ads->tutorialReward = true;
    Watch(Ads_Manager::kDoubleReward);
    // No gold moves when the video closes. The doubling shows in tutoriaReward, which goes from 1
    // to 2, and in the text, which becomes 1000.
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_EQ(result->tutoriaReward, 2);
    EXPECT_EQ(result->moneyReword->text, "1000");
    EXPECT_FALSE(ads->tutorialReward);
}

TEST_F(Ads_ManagerTest, SpawnAgainWithBothFlagsRespawnsThenAddsTime) {
    game::FiredObject* site = RunMission(1.0f, 100, game::QuestSystem::completedQuest);
    site->timeCurrent = 90.0f;
    engine::SceneObject* firefighter = Make("firefighter");
    auto* movement = firefighter->AddComponent<game::MovementInput>();
    movement->canControl = false;
    // Only its control switch matters here, not its walking.
    movement->SetEnabled(false);
    game::UIWinScript* result = ResultScreen();
    result->player = firefighter->AddComponent<game::Abilities>();
    result->FailUI = Make("fail screen");
    auto* resistance = Make("resistance")->AddComponent<game::GlobalResistance>();
    resistance->health = 0.0f;
    Frame();

    ads->spawnAgain = true;
    ads->addMoreTime = true;
    // One video serves both requests: spawnAgain lifts health from 0 to 1, hides the fail screen
    // and returns control, and addMoreTime then gives the site its new time limit. Both flags must
    // be down afterwards.
    Watch(Ads_Manager::kSpawnAgain);
    EXPECT_EQ(resistance->health, 1.0f);
    EXPECT_TRUE(resistance->addedMoreTimeOnce);
    EXPECT_EQ(site->timeMax, game::GlobalResistance::kMoreTime_s);
    EXPECT_FALSE(result->FailUI->activeSelf());
    EXPECT_TRUE(movement->canControl);
    EXPECT_FALSE(ads->spawnAgain);
    EXPECT_FALSE(ads->addMoreTime);
}

TEST_F(Ads_ManagerTest, Plus35SecGivesThirtyFiveSecondsOnlyWhenRequested) {
    game::FiredObject* site = RunMission(1.0f, 100, game::QuestSystem::completedQuest);
    site->timeCurrent = 50.0f;
    // No flag is raised for this first video, so watching the placement alone changes neither the
    // clock nor the gold.
    Watch(Ads_Manager::kPlus35Sec);
    EXPECT_EQ(site->timeCurrent, 50.0f);
    EXPECT_EQ(Gold(), goldBefore);

    ads->addMoreTimeInGame = true;
    Watch(Ads_Manager::kPlus35Sec);
    // The bonus is taken off timeCurrent: 50 - 35 = 15.
    EXPECT_EQ(site->timeCurrent, 15.0f);
    EXPECT_FALSE(ads->addMoreTimeInGame);
}

TEST_F(Ads_ManagerTest, SecondManagerLeavesTheFirstInCharge) {
    Make("Ads again")->AddComponent<Ads_Manager>();
    Frame();
    EXPECT_EQ(Ads_Manager::Instance(), ads);
    ads->getCoinsReward = true;
    Watch(Ads_Manager::kGetFreeCoins);
    // Exactly one payment of 500, so the second manager does not answer the same video again.
    EXPECT_EQ(Gold(), goldBefore + 500);
}

} // namespace
