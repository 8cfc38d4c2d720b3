/*
 * Plays the game from an empty store through the tutorial and the first mission, once per input
 * device, with the autoplayer at the controls. `Boot` installs the content, tells the player which
 * device to use and loads scene 0. The test then steps the world and hands each frame's input
 * state to a `DeviceAudit`. Once the player finishes or the time runs out, it checks the result,
 * the saved progress and the faults the audit gathered.
 */
#include "DeviceAudit.h"

#include "autoplay/player/Autoplay.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/GameManager.h"
#include "game/missions/QuestSystem.h"
#include "game/progression/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using content::AutoplayDevice;

/// `firefighter --headless --autoplay --input <device>` on a fresh data folder, with a referee
/// watching every frame's input.
class DevicePlayTest : public ::testing::TestWithParam<AutoplayDevice> {
protected:
    static constexpr float kFrame_s = 1.0f / 60.0f;

    // The device name in the path gives each parameter its own folder, so one device's run neither
    // reads nor deletes another's saves.
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                    ("ff-e2e-device-" + std::string(content::AutoplayDeviceName(GetParam())));
    engine::World world{5};

    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    content::Autoplay& Boot() {
        const auto folder = content::DataFolder::Locate();
        // Non-fatal checks, because a failing `ASSERT_` returns void and this function returns a
        // reference.
        EXPECT_TRUE(folder) << folder.error;
        const auto loaded = content::GameContent::Load(*folder.value);
        EXPECT_TRUE(loaded) << loaded.error;
        content::GameContent::Install(*loaded.value);
        content::Autoplay& player = world.Service<content::Autoplay>();
        player.Use(GetParam());
        player.Begin(1);
        world.scenes().LoadScene(0);
        return player;
    }
};

TEST_P(DevicePlayTest, FinishesTheTutorialAndWinsTheFirstMissionWithinAPersonsLimits) {
    content::Autoplay& player = Boot();
    e2e::DeviceAudit audit(GetParam(), content::HumanLimits{});
    const engine::InputSystem& input = world.Service<engine::InputSystem>();
    double time_s = 0.0;
    bool tutorialDone = false;
    // The limit is game time, not wall time: 1500 s at 1/60 s a frame is about 90,000 steps.
    while (!player.result().finished() && time_s < 1500.0) {
        world.Step(kFrame_s);
        time_s += kFrame_s;
        audit.Observe(input.state(), time_s, kFrame_s);
        // `current()` gives just the present step, so the flag keeps the sighting once the plan
        // moves on.
        tutorialDone = tutorialDone || player.plan().current() == "map opened";
    }

    ASSERT_TRUE(player.result().finished()) << "still at " << player.plan().current();
    ASSERT_EQ(player.result().exitCode(), 0) << player.result().reason;
    EXPECT_TRUE(tutorialDone) << "the tutorial was played first";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GameManager::kTutorialCompletedKey), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Quest01", ""),
              game::QuestSystem::QuestStatusName(game::QuestSystem::completedQuest));
    EXPECT_GT(game::SaveSystem::CreateOrGetSaves().gold, 500) << "the mission's pay is saved";
    // An empty fault list would mean little if the audit had seen no input change.
    EXPECT_GT(audit.changes(), 0) << "the device was used";
    for (const std::string& fault : audit.faults()) {
        ADD_FAILURE() << "beyond a person on " << content::AutoplayDeviceName(GetParam()) << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DevicePlayTest,
                         ::testing::Values(AutoplayDevice::KeyboardMouse, AutoplayDevice::Touch,
                                           AutoplayDevice::Gamepad),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the hyphens have to go.
                             std::string name(content::AutoplayDeviceName(info.param));
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
