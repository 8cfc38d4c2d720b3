/*
 * Boots the shipped content on an empty data folder and steps simulated time to see which scene
 * the start-up flow settles in and when the loading screen goes. SetUp opens the store, a test may
 * then write preferences into it, and Boot loads the content and opens scene 0. Saved state a test
 * relies on is therefore written before Boot.
 */
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

/// The game as the app starts it, headless on a fresh data folder: the shipped content installed and
/// scene 0 opened, then the real frame loop.
class StartupFlowTest : public ::testing::Test {
protected:
    // The test name and the process id keep this folder apart from those of other tests and of
    // runs going on at the same time.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("ff-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
    engine::World world{7};

    void SetUp() override {
        // A folder left behind under the same name would bring its old saves into a run that must
        // start empty.
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    void Boot() {
        const auto folder = content::DataFolder::Locate();
        ASSERT_TRUE(folder) << folder.error;
        const auto loaded = content::GameContent::Load(*folder.value);
        ASSERT_TRUE(loaded) << loaded.error;
        content::GameContent::Install(*loaded.value);
        world.scenes().LoadScene(0);
    }
    int Active() { return world.scenes().GetActiveScene()->buildIndex(); }
    bool LoadingScreenUp() {
        return game::GameManager::Instance()->loadingScreen->gameObject()->activeInHierarchy();
    }
};

TEST_F(StartupFlowTest, FirstRunOpensTheTutorialBehindTheLoadingScreen) {
    Boot();
    // One second in, the tutorial is already the active scene but still covered. The next eight
    // bring the total to nine, by which time the screen must be gone.
    world.Simulate(1.0f);
    EXPECT_EQ(Active(), game::GameManager::TUTORIAL);
    EXPECT_TRUE(LoadingScreenUp()) << "the screen covers the tutorial's start-up";
    world.Simulate(8.0f);
    EXPECT_EQ(Active(), game::GameManager::TUTORIAL);
    EXPECT_FALSE(LoadingScreenUp());
    EXPECT_EQ(game::GameManager::Instance()->currentScene, game::GameManager::TUTORIAL);
}

TEST_F(StartupFlowTest, AFinishedTutorialOpensTheMainMenu) {
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    Boot();
    world.Simulate(9.5f);
    EXPECT_EQ(Active(), game::GameManager::MAIN_MENU);
    EXPECT_FALSE(LoadingScreenUp());
}

} // namespace
