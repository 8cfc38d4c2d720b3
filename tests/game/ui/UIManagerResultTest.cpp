/*
 * Ends a running mission through the HUD and checks what the player sees and what is written to
 * disk. SetUp opens a store in an empty folder, starts the mission and moves its progress to 1; a
 * test then calls the win or the fail entry point and reads the newest line of the event file.
 */
#include "game/missions/MissionRun.h"

#include "packages/analytics/Analytics.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// The HUD's hand-over to the result screens in a running city mission, with a store on disk so
/// the analytics events land in the data folder.
class UIManagerResultTest : public mission_testing::MissionRun {
protected:
    std::filesystem::path dataDir;
    engine::SceneObject* panel = nullptr;

    void SetUp() override {
        // The test's name is part of the folder, so the two tests do not read each other's events.
        dataDir =
            std::filesystem::temp_directory_path() /
            ("hud_result_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
        MissionRun::SetUp();
        panel = Make("mission panel");
        hud->questRoot = panel;
        StartMission();
        // Progress has to leave 0 first, or the later check that the bar is back at 0 would prove
        // nothing.
        hud->ChangeQuestIteration(1);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Reads to the end because the newest event is the last line; empty when the file has no lines
    // or cannot be opened.
    std::string LastEvent() const {
        std::ifstream in(analytics::Analytics::EventFile());
        std::string line, last;
        while (std::getline(in, line)) {
            last = line;
        }
        return last;
    }
};

TEST_F(UIManagerResultTest, AWinHidesThePanelOpensTheWinScreenAndIsReported) {
    hud->EnableQuestWinUI();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(winScreen->activeSelf());
    const std::string event = LastEvent();
    EXPECT_NE(event.find("\"CompleteQuest\""), std::string::npos) << event;
    EXPECT_NE(event.find("\"complete\""), std::string::npos) << event;
}

TEST_F(UIManagerResultTest, AFailHidesThePanelOpensTheFailScreenAndIsReported) {
    hud->EnableQuestFailUI();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(site->timerStart);
    const std::string event = LastEvent();
    EXPECT_NE(event.find("\"FailQuest\""), std::string::npos) << event;
    EXPECT_NE(event.find("\"fail\""), std::string::npos) << event;
}

} // namespace
