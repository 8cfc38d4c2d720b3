/*
 * Runs the game headless twice, without and with --verbose, and compares the log lines by level:
 * the flag must add debug lines and leave the info count as it was.
 */
#include "window_e2e/GameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using window_testing::GameRun;

/// The game's own log lines ("[time] [level] text") of a headless run that sits in the menu for a while.
std::vector<std::string> RunHeadless(GameRun& run, bool verbose) {
    std::vector<std::string> arguments{"--headless", "--seconds", "12"};
    if (verbose) {
        arguments.push_back("--verbose");
    }
    EXPECT_TRUE(run.ready());
    EXPECT_TRUE(run.Start(arguments));
    EXPECT_EQ(run.Wait(), 0) << run.LogTail();
    std::vector<std::string> lines;
    // The limit is far above the default 30, so early lines are counted too.
    std::istringstream log(run.LogTail(100000));
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("[", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

int CountLevel(const std::vector<std::string>& lines, const std::string& level) {
    int count = 0;
    for (const std::string& line : lines) {
        // The brackets tie the match to the level field: "[1.0] [info] debug on" does not count as
        // "debug".
        count += line.find("] [" + level + "] ") != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(LogLevelRun, DevelopmentLinesShowOnlyWithVerboseAndTheRestIsTheSame) {
    GameRun quiet("log-quiet");
    GameRun verbose("log-verbose");
    const std::vector<std::string> normal = RunHeadless(quiet, false);
    const std::vector<std::string> all = RunHeadless(verbose, true);

    EXPECT_EQ(CountLevel(normal, "debug"), 0) << quiet.LogTail();
    EXPECT_EQ(CountLevel(normal, "error"), 0) << quiet.LogTail();
    EXPECT_GT(CountLevel(all, "debug"), 0) << verbose.LogTail();
    EXPECT_EQ(CountLevel(all, "info"), CountLevel(normal, "info")) << verbose.LogTail();
    // With 40 normal lines and 15 debug ones the verbose run must have exactly 55, so an extra
    // line of another level fails here.
    EXPECT_EQ(all.size(), normal.size() + CountLevel(all, "debug"));
}

} // namespace
