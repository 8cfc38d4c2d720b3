/*
 * Checks the two places a log line goes to, the console and the registered listeners, and that the
 * verbose switch affects only the first. The console tests capture stderr around a single write;
 * the listener test collects lines through a callback. The switches and the listener list belong
 * to the static Log, so each change to them outlives the test that made it unless it is undone.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;

/// Turns the console on for one test (the test main keeps it off) and restores the quiet default.
class LogConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(true); }
    void TearDown() override {
        Log::SetVerbose(false);
        Log::SetConsoleEnabled(false);
    }

    /// What the console shows for one line written at `level`.
    static std::string Console(LogLevel level, const std::string& text) {
        ::testing::internal::CaptureStderr();
        // Capture starts just before the write and ends just after it, so the result holds the
        // console output of this one line.
        Log::Write(level, text);
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogConsoleTest, DebugLinesShowOnTheConsoleOnlyWhenVerbose) {
    struct Case {
        LogLevel level;
        bool verbose;
        bool shown;
    };
    // Debug without verbose is the one combination that hides a line; the last row shows that
    // verbose does not disturb the other levels.
    const std::vector<Case> cases{
        {LogLevel::Debug, false, false},  {LogLevel::Debug, true, true},  {LogLevel::Info, false, true},
        {LogLevel::Warning, false, true}, {LogLevel::Error, false, true}, {LogLevel::Info, true, true},
    };
    for (const Case& c : cases) {
        Log::SetVerbose(c.verbose);
        const std::string text = std::string("console check ") + Log::LevelName(c.level);
        const std::string shown = Console(c.level, text);
        // A search and not an equality, because the console puts the level in front of the text.
        EXPECT_EQ(shown.find(text) != std::string::npos, c.shown)
            << Log::LevelName(c.level) << (c.verbose ? " verbose" : " quiet") << ": '" << shown << "'";
    }
}

TEST_F(LogConsoleTest, TheConsoleNamesTheLevel) {
    Log::SetVerbose(true);
    EXPECT_NE(Console(LogLevel::Debug, "named").find("[debug] named"), std::string::npos);
    EXPECT_NE(Console(LogLevel::Warning, "named").find("[warning] named"), std::string::npos);
}

TEST(Log, ListenersHearDebugLinesWhetherOrNotVerbose) {
    std::vector<std::pair<LogLevel, std::string>> heard;
    // The callback writes into a local vector, so it has to be removed before that vector goes out
    // of scope.
    const int id =
        Log::AddListener([&](LogLevel level, const std::string& line) { heard.emplace_back(level, line); });
    Log::SetVerbose(false);
    // Listeners receive the finished text: the placeholder is filled in, and the "[debug]" prefix
    // of the console is absent.
    Log::Debug("made: {}", 0);
    Log::Info("mission started");
    Log::RemoveListener(id);
    // Missing from the expected list, which proves that the removal took effect.
    Log::Debug("after removal");
    const std::vector<std::pair<LogLevel, std::string>> expected{{LogLevel::Debug, "made: 0"},
                                                                 {LogLevel::Info, "mission started"}};
    EXPECT_EQ(heard, expected);
}

TEST(Log, LevelNamesAreTheConsoleNames) {
    EXPECT_STREQ(Log::LevelName(LogLevel::Debug), "debug");
    EXPECT_STREQ(Log::LevelName(LogLevel::Info), "info");
    EXPECT_STREQ(Log::LevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "error");
}

} // namespace
