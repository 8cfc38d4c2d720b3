/*
 * Reports progression events and reads them back from the file beside the store, one JSON object
 * per line. The fixture opens a store in an empty temporary folder; without a store, events reach
 * just the log.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "packages/analytics/Analytics.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using analytics::Analytics;
using analytics::ProgressionStatus;

class AnalyticsTest : public testing_support::WorldTest {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));

    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(world.OpenStore(folder));
    }
    void TearDown() override {
        // The store is closed first, so that it no longer uses the folder when it is removed.
        world.store().Close();
        std::filesystem::remove_all(folder);
    }

    std::vector<engine::Json> Events() const {
        std::vector<engine::Json> events;
        std::ifstream in(folder / Analytics::kFileName);
        for (std::string line; std::getline(in, line);) {
            events.push_back(*engine::Parse(line).value);
        }
        return events;
    }
};

TEST_F(AnalyticsTest, ProgressionEventsAreAppendedAsJsonLinesBesideTheStore) {
    {
        // Written first and closed by the end of the block, so its survival as event 0 proves that
        // new events are appended.
        std::ofstream earlier(folder / Analytics::kFileName);
        earlier << R"({"status":"start","name":"Earlier","time":0})" << '\n';
    }
    // Two simulated seconds show up as 2.0 in the event's time.
    Simulate(2.0f);
    Analytics::AddProgressionEvent(ProgressionStatus::Start, "SelectQuest");
    Analytics::AddProgressionEvent(ProgressionStatus::Complete, "CompleteQuest");
    Analytics::AddProgressionEvent(ProgressionStatus::Fail, "FailQuest");

    const std::vector<engine::Json> events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "Earlier");
    EXPECT_EQ(engine::ToCompactText(events[1]), R"({"status":"start","name":"SelectQuest","time":2.0})");
    EXPECT_EQ(events[2]["status"], "complete");
    EXPECT_EQ(events[3]["status"], "fail");
    EXPECT_EQ(events[3]["name"], "FailQuest");
}

TEST_F(AnalyticsTest, NamesAreEscapedSoEachEventStaysOneLine) {
    // Written raw, the newline would split the event in two for getline; escaped, one line parses
    // back to the same name.
    Analytics::AddProgressionEvent(ProgressionStatus::Start, "two\nlines \"quoted\"");
    const std::vector<engine::Json> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "two\nlines \"quoted\"");
}

TEST(AnalyticsInMemory, WorldWithoutDataFolderOnlyLogsItsEvents) {
    engine::World world;
    engine::LogCapture log;
    EXPECT_TRUE(Analytics::EventFile().empty());
    Analytics::AddProgressionEvent(ProgressionStatus::Complete, "CompleteQuest");
    EXPECT_TRUE(log.Contains("CompleteQuest"));
}

} // namespace
