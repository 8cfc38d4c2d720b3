/*
 * Checks the list of steps an autoplay run works through: steps complete in order and log their
 * milestones, while a step that overruns its time or throws ends the run as failed with a reason.
 * The tests build plans from small functions, call Tick with a time step of their choice and read
 * the result, so neither a game world nor real time is involved.
 */
#include "autoplay/player/AutoplayPlan.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using content::AutoplayPlan;
using content::AutoplayResult;
using content::AutoplayStep;

/// Collects the "Autoplay: ..." lines written while it lives.
class MilestoneLog {
public:
    MilestoneLog() {
        // The listener captures this, so the destructor has to remove it; a line logged later
        // would otherwise be written to a dead object.
        id_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
            if (line.rfind("Autoplay: ", 0) == 0) {
                lines.push_back(line);
            }
        });
    }
    ~MilestoneLog() { engine::Log::RemoveListener(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Makes a step with a 10 s limit that completes on its call number `frames`: with 3 it answers
// false, false, true. The counter is held by reference, so it has to live as long as the plan is
// ticked, and several steps can share it.
AutoplayStep After(std::string milestone, int frames, int& ticks) {
    return {std::move(milestone),
            10.0f,
            [&ticks, frames, left = frames]() mutable {
                ++ticks;
                return --left <= 0;
            },
            {}};
}

TEST(AutoplayPlan, ReachesMilestonesInOrderAndLogsEachOnce) {
    MilestoneLog log;
    AutoplayPlan plan;
    int ticks = 0;
    plan.Add(After("map opened", 3, ticks));
    // A step without a name runs like the others but leaves no log line.
    plan.Add(After("", 1, ticks));
    plan.Add(After("mission started", 2, ticks));
    for (int i = 0; i < 10 && !plan.result().finished(); ++i) {
        plan.Tick(0.1f);
    }
    EXPECT_EQ(plan.result().state, AutoplayResult::State::Succeeded);
    EXPECT_EQ(plan.result().exitCode(), 0);
    // 3 + 1 + 2 calls: a step is not asked again once it has answered true.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Autoplay: map opened", "Autoplay: mission started",
                                                   "Autoplay: done"}));
}

TEST(AutoplayPlan, TimeoutNamesTheMilestoneAndWhatWasSeenAndStops) {
    AutoplayPlan plan;
    int later = 0;
    // The second function supplies the text after "saw: " in the failure reason.
    plan.Add({"in the truck", 2.0f, [] { return false; }, [] { return "truck button hidden"; }});
    plan.Add(After("at the site", 1, later));
    // Nineteen ticks of 0.1 s use about 1.9 s of the 2 s. The longer tick afterwards brings it to
    // 2.1 s, clear of the limit whatever the rounding.
    for (int i = 0; i < 19; ++i) {
        plan.Tick(0.1f);
    }
    EXPECT_FALSE(plan.result().finished()) << "the step still has time at 1.9 s";
    plan.Tick(0.2f);
    EXPECT_EQ(plan.result().state, AutoplayResult::State::Failed);
    EXPECT_EQ(plan.result().exitCode(), 1);
    EXPECT_EQ(plan.result().reason, "\"in the truck\" not reached within 2 s; saw: truck button hidden");
    plan.Tick(0.1f);
    EXPECT_EQ(later, 0) << "nothing runs after a failure";
}

TEST(AutoplayPlan, ElapsedTimeRestartsWithEachMilestone) {
    AutoplayPlan plan;
    int ticks = 0;
    plan.Add(After("first", 8, ticks));
    plan.Add(After("second", 8, ticks));
    // Each step needs eight ticks of 1 s, 16 s together. That fits two separate limits of 10 s,
    // while a clock shared by both would run out during the second step.
    for (int i = 0; i < 40 && !plan.result().finished(); ++i) {
        plan.Tick(1.0f);
    }
    EXPECT_EQ(plan.result().state, AutoplayResult::State::Succeeded)
        << "each step has its own 10 s" << plan.result().reason;
}

TEST(AutoplayPlan, InsertedStepsRunRightAfterTheCurrentOneAndRenamingNamesTheLogLine) {
    MilestoneLog log;
    AutoplayPlan plan;
    int ticks = 0;
    plan.Add({"hose taken",
              5.0f,
              [&] {
                  std::vector<AutoplayStep> fires;
                  fires.push_back(After("fire 1 out", 1, ticks));
                  fires.push_back(After("fire 2 out", 1, ticks));
                  // Called while the step's own function is still running, so the plan has to cope
                  // with its list growing at that moment. The fires go in ahead of "mission won"
                  // and keep their order.
                  plan.InsertNext(std::move(fires));
                  // The step is logged after its function returns true, so the log shows this name
                  // instead of "hose taken".
                  plan.NameCurrent("hose taken at the truck");
                  return true;
              },
              {}});
    plan.Add(After("mission won", 1, ticks));
    for (int i = 0; i < 10 && !plan.result().finished(); ++i) {
        plan.Tick(0.1f);
    }
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Autoplay: hose taken at the truck", "Autoplay: fire 1 out",
                                        "Autoplay: fire 2 out", "Autoplay: mission won", "Autoplay: done"}));
}

TEST(AutoplayPlan, MissingReferenceFailsTheRunWithTheMilestone) {
    AutoplayPlan plan;
    plan.Add({"hose taken",
              5.0f,
              []() -> bool { throw engine::MissingReferenceError("Hose Button is gone"); },
              {}});
    // The exception must not leave Tick; it becomes a failed result whose reason joins the
    // milestone and the exception's text.
    plan.Tick(0.1f);
    EXPECT_EQ(plan.result().state, AutoplayResult::State::Failed);
    EXPECT_EQ(plan.result().reason, "\"hose taken\" could not go on: Hose Button is gone");
}

} // namespace
