/*
 * Runs the autoplay player against the main menu built from the shipped data and checks both
 * outcomes: a plan that opens the map and picks the new mission, and one that times out because
 * the start button is hidden. Each test hands its steps to Play, lets simulated time pass and then
 * reads the state and reason from the result.
 */
#include "support/ShippedData.h"
#include "support/TestWorld.h"

#include "autoplay/player/Autoplay.h"
#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/QuestUIItem.h"

namespace {

class AutoplayMenuTest : public testing_support::WorldTest {
protected:
    content::GameData data;
    content::MainMenuSceneParts scene;

    void SetUp() override {
        data = testing_support::ShippedData();
        scene = content::MainMenuScene::Build(data);
        Frames(2);
    }
};

TEST_F(AutoplayMenuTest, OpensTheMapFromTheTitleAndPicksTheNewMissionByTapping) {
    // Cleared first, so a quest found here afterwards was picked during this run.
    game::Inventory::Instance()->selectedQuest = nullptr;
    content::Autoplay& player = world.Service<content::Autoplay>();
    player.Play({player.OpenMap(), player.PickMission()});
    Simulate(8.0f);

    ASSERT_EQ(player.result().state, content::AutoplayResult::State::Succeeded) << player.result().reason;
    EXPECT_TRUE(scene.missionMap->activeSelf());
    EXPECT_TRUE(scene.lobbyCanvas->activeInHierarchy()) << "the title's start button was tapped first";
    const auto& picked = game::Inventory::Instance()->selectedQuest;
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->questStatus, game::QuestSystem::newQuest);
    EXPECT_TRUE(scene.playButton->gameObject()->activeInHierarchy()) << "the marker's info card is open";
}

TEST_F(AutoplayMenuTest, AMapThatCannotBeReachedTimesOutOnMapOpened) {
    scene.startButton->gameObject()->SetActive(false);
    content::Autoplay& player = world.Service<content::Autoplay>();
    player.Play({player.OpenMap()});
    // One second more than the step's limit, so the wait runs out within the simulated time.
    Simulate(content::Autoplay::kMenuStep_s + 1.0f);

    ASSERT_EQ(player.result().state, content::AutoplayResult::State::Failed);
    // With start position 0, rfind can only match at the beginning, so this checks the prefix and
    // leaves open what follows "saw: ".
    EXPECT_EQ(player.result().reason.rfind("\"map opened\" not reached within 30 s; saw: ", 0), 0u)
        << player.result().reason;
    EXPECT_FALSE(scene.missionMap->activeSelf());
}

} // namespace
