#include "window_e2e/GameRun.h"

#include <gtest/gtest.h>

namespace {

/// The game in a window, played by the built-in player with the keyboard and mouse only: every
/// click, key and mouse motion enters as the window's events do, at a person's pace. The tutorial
/// is recorded as finished, so the run is the first mission from the menu to the reward.
TEST(DevicePlayWindow, WinsTheFirstMissionWithTheKeyboardAndMouse) {
    window_testing::GameRun run("ff-window-keyboard-mouse");
    ASSERT_TRUE(run.ready());
    ASSERT_TRUE(run.Start({"--window", "640x360", "--seed", "11", "--autoplay", "--input", "keyboard-mouse",
                           "--seconds", "900"}));
    EXPECT_EQ(run.Wait(), 0) << run.LogTail();
}

} // namespace
