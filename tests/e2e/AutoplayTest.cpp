/*
 * Lets the built-in player play the shipped game from the start-up scene and checks what the run
 * leaves behind: saved gold, quest states, the active scene and the log. SetUp opens an empty
 * store, a test may then write preferences that decide where the run begins, and Boot loads
 * content and starts the player. From there the test steps the world until the player finishes,
 * reaches a milestone or runs out of game time. These stages have to stay in that order, because
 * preferences need an open store and the run should start with them in place.
 */
#include "autoplay/player/Autoplay.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/GameManager.h"
#include "game/missions/QuestSystem.h"
#include "game/progression/SaveData.h"
#include "game/progression/SaveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// The game as `firefighter --headless --autoplay` runs it on a fresh data folder: the shipped
/// content installed, the built-in player begun before the first frame, then the fixed-step loop.
class AutoplayTest : public ::testing::Test {
protected:
    // The test name and process id keep tests that run side by side in separate processes from
    // deleting each other's store. The name can be read here because GoogleTest sets the current
    // test before it constructs the fixture.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("ff-e2e-autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(getpid()));
    engine::World world{5};

    void SetUp() override {
        // Process ids are reused, so a run that was killed before TearDown may have left a folder
        // of this name, and its old save would spoil the fresh start. Removing a folder that does
        // not exist is no error.
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    /// Installs the content and begins the built-in player on `missions` missions (0: all of them).
    content::Autoplay& Boot(int missions) {
        const auto folder = content::DataFolder::Locate();
        // ASSERT_ macros only compile in functions returning void, and this one returns a
        // reference, so a failure is recorded with its error but does not end the test here.
        EXPECT_TRUE(folder) << folder.error;
        const auto loaded = content::GameContent::Load(*folder.value);
        EXPECT_TRUE(loaded) << loaded.error;
        content::GameContent::Install(*loaded.value);
        content::Autoplay& player = world.Service<content::Autoplay>();
        // A count above zero is passed on as it is, so 2 stays 2. Zero becomes the number of
        // quests in the loaded data, so a run over everything grows with the content.
        player.Begin(missions > 0 ? missions
                                  : static_cast<int>((*loaded.value)->data.missions.quests.size()));
        // Loading comes last because the scene is looked up by build index in the content
        // installed above.
        world.scenes().LoadScene(0);
        return player;
    }

    /// Steps frames until the player works toward `milestone`, finishes, or `seconds` of game time pass.
    void PlayUntil(content::Autoplay& player, const std::string& milestone, double seconds) {
        // There are three ways out and the return value tells none of them apart, so callers must
        // check the result and the milestone themselves. The limit is compared with the world's
        // clock, not with the time of the call: 120 means until the clock shows 120 s. If the
        // milestone is already current, no frame is stepped.
        while (!player.result().finished() && player.plan().current() != milestone &&
               world.clock().unscaledTime < seconds) {
            world.Step(1.0f / 60.0f);
        }
    }
};

// The run stops as soon as the map opens, before a mission is played, so the saved gold can be
// compared with the exact tutorial reward of 500.
TEST_F(AutoplayTest, OnAFirstRunFinishesTheTutorialAndIsPaidItsReward) {
    content::Autoplay& player = Boot(1);
    PlayUntil(player, "map opened", 120.0);

    // A player that finished early is reported first, with its reason; the next check then fails
    // only if time ran out at another milestone.
    ASSERT_FALSE(player.result().finished()) << player.result().reason;
    ASSERT_EQ(player.plan().current(), "map opened") << "the tutorial is behind, the menu is next";
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), game::GameManager::MAIN_MENU);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GameManager::kTutorialCompletedKey), 1);
    // Parses the stored text directly instead of asking SaveSystem, so the check is on what was
    // really written to the store.
    const auto saves =
        engine::FromJsonText<game::SaveData>(engine::PlayerPrefs::GetString(game::SaveSystem::kSavesKey, ""));
    ASSERT_TRUE(saves.value) << "the save record parses";
    EXPECT_EQ(saves.value->gold, 500);
}

TEST_F(AutoplayTest, TheTutorialLogsOnlyMilestonesAndDebugLinesNamingEachFireStep) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // Listening starts before Boot so that lines logged while content loads and the player begins
    // are held to the same rule.
    const int listener = engine::Log::AddListener(
        [&](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    content::Autoplay& player = Boot(1);
    PlayUntil(player, "map opened", 120.0);
    // The listener holds a reference to the local `lines`. It has to go before the next ASSERT,
    // which returns from the test on failure and would leave the listener pointing at a destroyed
    // vector.
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(player.plan().current(), "map opened") << player.result().reason;

    std::vector<std::string> fireSteps;
    for (const auto& [level, line] : lines) {
        // Anything above or below Debug must be Info and start with the player's prefix, so a
        // single warning fails the test. Debug lines that are not fire steps are passed over.
        if (level != engine::LogLevel::Debug) {
            EXPECT_EQ(level, engine::LogLevel::Info) << line;
            EXPECT_EQ(line.rfind("Autoplay: ", 0), 0u) << "not a milestone: " << line;
        } else if (line.rfind("Autoplay: fire step ", 0) == 0) {
            // Keeps what follows the prefix: "Autoplay: fire step aim" is stored as "aim".
            fireSteps.push_back(line.substr(std::string("Autoplay: fire step ").size()));
        }
    }
    // The order a fire is fought in, whatever detours or new spots come between.
    const std::vector<std::string> order{"face stand",     "aim",      "settle", "spray",
                                         "water off done", "pick fire"};
    auto at = fireSteps.begin();
    for (const std::string& step : order) {
        // Each search resumes where the last one matched, so extra or repeated steps in between
        // are allowed but the order is not negotiable. "face stand", "aim", "face stand", "aim",
        // "settle" satisfies the first three names; "settle" before the only "aim" does not. The
        // names differ, so one entry cannot match twice.
        at = std::find(at, fireSteps.end(), step);
        ASSERT_NE(at, fireSteps.end())
            << "no \"" << step << "\" in order among " << fireSteps.size() << " steps";
    }
}

TEST_F(AutoplayTest, AfterTheTutorialWinsTheFirstMissionAndIsBackInTheMenu) {
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    content::Autoplay& player = Boot(1);
    while (!player.result().finished() && world.clock().unscaledTime < 400.0) {
        world.Step(1.0f / 60.0f);
    }

    ASSERT_TRUE(player.result().finished()) << "still at " << player.plan().current();
    // Finishing does not mean winning, so the exit code is checked separately and the reason is
    // printed if it is not 0.
    ASSERT_EQ(player.result().exitCode(), 0) << player.result().reason;
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest01", ""),
              game::QuestSystem::QuestStatusName(game::QuestSystem::completedQuest));
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), game::GameManager::MAIN_MENU);
    const auto saves =
        engine::FromJsonText<game::SaveData>(engine::PlayerPrefs::GetString(game::SaveSystem::kSavesKey, ""));
    ASSERT_TRUE(saves.value) << "the save record parses";
    EXPECT_GT(saves.value->gold, 0) << "the mission's pay is saved";
}

TEST_F(AutoplayTest, PlaysTwoMissionsInARowAndIsPaidForEach) {
    // Two missions on offer, so the second one is known: the first mission and the branch fire.
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    const std::string offered = game::QuestSystem::QuestStatusName(game::QuestSystem::newQuest);
    engine::PlayerPrefs::SetString("Quest04", offered);
    content::Autoplay& player = Boot(2);
    // The saved gold each time the player sets out for the map, then once it is done.
    std::vector<int> gold;
    std::string was;
    while (!player.result().finished() && world.clock().unscaledTime < 700.0) {
        const std::string now = player.plan().current();
        // The milestone stays current for many frames, so gold is noted only on the frame where it
        // changes to "map opened". Without the comparison with `was`, one visit to the map would
        // add an entry per frame.
        if (now != was && now == "map opened") {
            gold.push_back(game::SaveSystem::CreateOrGetSaves().gold);
        }
        was = now;
        world.Step(1.0f / 60.0f);
    }
    // No map opens after the last mission, so its pay is read here. The entries are then the gold
    // before the first mission, between the two, and after the second; 0, 300, 700 would pass.
    gold.push_back(game::SaveSystem::CreateOrGetSaves().gold);

    ASSERT_TRUE(player.result().finished()) << "still at " << player.plan().current();
    ASSERT_EQ(player.result().exitCode(), 0) << player.result().reason;
    const std::string completed = game::QuestSystem::QuestStatusName(game::QuestSystem::completedQuest);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest01", ""), completed);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest04", ""), completed);
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), game::GameManager::MAIN_MENU);
    // This must be fatal, because the lines below index up to gold[2].
    ASSERT_EQ(gold.size(), 3u) << "the map was opened once per mission";
    EXPECT_GT(gold[1], gold[0]) << "the first mission paid";
    EXPECT_GT(gold[2], gold[1]) << "the second mission paid";
}

TEST_F(AutoplayTest, PlaysEveryMissionOfTheCityAndLeavesNoneToPlay) {
    // Every kind of site in turn: rows of houses, buildings, cars and transformers, trees, bins and
    // branches, each reached on foot round the truck and sprayed from where the jet gets through.
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    content::Autoplay& player = Boot(0);
    while (!player.result().finished() && world.clock().unscaledTime < 3000.0) {
        world.Step(1.0f / 60.0f);
    }

    ASSERT_TRUE(player.result().finished()) << "still at " << player.plan().current();
    ASSERT_EQ(player.result().exitCode(), 0) << player.result().reason;
    const auto& quests = game::QuestSystem::Instance()->quests;
    // A lower bound keeps the loop below from passing on an empty or shortened list, while leaving
    // room for more quests.
    ASSERT_GE(quests.size(), 12u);
    for (const auto& quest : quests) {
        EXPECT_EQ(engine::PlayerPrefs::GetString(quest->name, ""),
                  game::QuestSystem::QuestStatusName(game::QuestSystem::completedQuest))
            << quest->name << " was not won";
    }
}

} // namespace
