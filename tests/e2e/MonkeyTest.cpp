/*
 * Lets a seeded random player loose on the game for three minutes of game time and checks how it
 * fared. `SetUp` opens an empty store and installs the content before the test loads scene 0. The
 * test then steps the world until the monkey says it is finished, and reads its failure text and
 * tally.
 */
#include "autoplay/monkey/Monkey.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

/// The game as `firefighter --headless --monkey 180 --seed 11` runs it on a fresh data folder.
class MonkeyTest : public ::testing::Test {
protected:
    // Feeds both the world and the monkey, so changing it changes the run on both sides.
    static constexpr unsigned kSeed = 11;
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ff-e2e-monkey";
    engine::World world{kSeed};

    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
        const auto folder = content::DataFolder::Locate();
        ASSERT_TRUE(folder) << folder.error;
        const auto loaded = content::GameContent::Load(*folder.value);
        ASSERT_TRUE(loaded) << loaded.error;
        content::GameContent::Install(*loaded.value);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::string Report(const content::Monkey& monkey) {
        std::string report;
        for (const std::string& line : monkey.Report()) {
            report += "\n  " + line;
        }
        return report;
    }
};

TEST_F(MonkeyTest, ThreeMinutesOfRandomPlayRaiseNoErrorStrandNobodyAndLeaveAWayOutOfEveryScreen) {
    content::Monkey& monkey = world.Service<content::Monkey>();
    monkey.Begin(180.0, kSeed);
    world.scenes().LoadScene(0);
    while (!monkey.finished()) {
        world.Step(1.0f / 60.0f);
    }

    EXPECT_EQ(monkey.failure(), "") << Report(monkey);
    // Unscaled time keeps counting while a pause holds the time scale at 0, so paused stretches
    // count toward the 180 s.
    EXPECT_GE(world.clock().unscaledTime, 180.0) << "the run went the whole time" << Report(monkey);
    EXPECT_GE(monkey.tally().scenesSeen().size(), 3u)
        << "it got from the tutorial into the menus" << Report(monkey);
    EXPECT_GT(monkey.tally().buttonsPressed(), 10) << Report(monkey);
}

} // namespace
