#include "content/autoplay/Autoplay.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/GameManager.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

/// The game as `firefighter --headless --autoplay` runs it on a fresh data folder: the shipped
/// content installed, the built-in player begun before the first frame, then the fixed-step loop.
class AutoplayTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("ff-e2e-autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::World world{5};

    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    content::Autoplay& Boot(int missions) {
        const auto folder = content::DataFolder::Locate();
        EXPECT_TRUE(folder) << folder.error;
        const auto loaded = content::GameContent::Load(*folder.value);
        EXPECT_TRUE(loaded) << loaded.error;
        content::GameContent::Install(*loaded.value);
        content::Autoplay& player = world.Service<content::Autoplay>();
        player.Begin(missions);
        world.scenes().LoadScene(0);
        return player;
    }

    /// Steps frames until the player works toward `milestone`, finishes, or `seconds` of game time pass.
    void PlayUntil(content::Autoplay& player, const std::string& milestone, double seconds) {
        while (!player.result().finished() && player.plan().current() != milestone &&
               world.clock().unscaledTime < seconds) {
            world.Step(1.0f / 60.0f);
        }
    }
};

TEST_F(AutoplayTest, OnAFirstRunTakesTheTutorialTrucksHoseWithTheGamesOwnControls) {
    content::Autoplay& player = Boot(1);
    PlayUntil(player, "fire 1 out", 60.0);

    ASSERT_FALSE(player.result().finished()) << player.result().reason;
    ASSERT_EQ(player.plan().current(), "fire 1 out") << "the hose is in hand, the fire is next";
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), game::GameManager::TUTORIAL);
    const auto& hose = game::UIManager::Instance()->hoseImage;
    ASSERT_TRUE(hose);
    EXPECT_EQ(hose->GetComponent<game::CarInteraction>()->currentPart,
              game::CarPartProperties::PartState::Busy);
    EXPECT_NE(engine::PlayerPrefs::GetInt(game::GameManager::kTutorialCompletedKey), 1);
}

TEST_F(AutoplayTest, AfterTheTutorialDrivesTheFirstMissionsTruckToTheSite) {
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    content::Autoplay& player = Boot(1);
    PlayUntil(player, "out of the truck", 400.0);

    ASSERT_FALSE(player.result().finished()) << player.result().reason;
    ASSERT_EQ(player.plan().current(), "out of the truck") << "the truck stands at the site";
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), game::GameManager::OPEN_WORLD);
}

} // namespace
