#pragma once

#include "autoplay/player/AutoplayResult.h"
#include "autoplay/player/AutoplayStep.h"

#include <list>
#include <string>
#include <vector>

namespace content {

/// The built-in player's milestones in order, each with its own timeout. A step that is reached is
/// logged and the next one begins in the following frame; a step that times out, or whose action
/// meets a missing scene reference, fails the whole run with a reason naming the milestone.
class AutoplayPlan {
public:
    /// Appends a step at the end of the plan.
    void Add(AutoplayStep step);
    /// Puts `steps` right after the running step (at the front when none runs yet), in their order.
    void InsertNext(std::vector<AutoplayStep> steps);
    /// Renames the running step's milestone, for milestones named by what the step found.
    void NameCurrent(std::string milestone);
    /// Ends the run as failed with `reason` (logged); later calls keep the first reason.
    void Fail(const std::string& reason);

    /// Runs the current step for a frame of `seconds` real time; a plan with nothing left succeeds.
    const AutoplayResult& Tick(float seconds);

    const AutoplayResult& result() const { return result_; }
    /// Milestone of the running step; empty when finished or quiet.
    std::string current() const;
    /// Seconds the running step has taken so far.
    float elapsed() const { return elapsed_; }

private:
    /// A list, so steps inserted by a running step leave it (and its state) in place.
    std::list<AutoplayStep> steps_;
    std::list<AutoplayStep>::iterator current_ = steps_.end();
    bool started_ = false;
    float elapsed_ = 0.0f;
    AutoplayResult result_;
};

} // namespace content
