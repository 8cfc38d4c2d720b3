/*
 * Works through a list of steps, calling the current step's action once per tick. Each Tick stays
 * on the step, moves the cursor to the next one or settles the result, which then never changes. A
 * timeout and a missing reference both end in Fail. Success comes one tick after the last step is
 * reached, when the cursor is found at the list's end.
 */
#include "autoplay/player/AutoplayPlan.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <iterator>

namespace content {

namespace {

std::string Named(const std::string& milestone) {
    return milestone.empty() ? std::string("the next milestone") : "\"" + milestone + "\"";
}

} // namespace

void AutoplayPlan::Add(AutoplayStep step) {
    const bool wasDone = current_ == steps_.end();
    steps_.push_back(std::move(step));
    // Appending leaves an end iterator at the end, so the first step of an unstarted plan needs
    // the cursor set.
    if (wasDone && !started_) {
        current_ = steps_.begin();
    }
}

void AutoplayPlan::InsertNext(std::vector<AutoplayStep> steps) {
    // Inserting before this fixed position keeps the order: X and Y added while A runs before B
    // give A, X, Y, B.
    auto at = current_ == steps_.end() ? steps_.end() : std::next(current_);
    for (AutoplayStep& step : steps) {
        steps_.insert(at, std::move(step));
    }
    if (current_ == steps_.end() && !started_) {
        current_ = steps_.begin();
    }
}

void AutoplayPlan::NameCurrent(std::string milestone) {
    if (current_ != steps_.end()) {
        current_->milestone = std::move(milestone);
    }
}

void AutoplayPlan::Fail(const std::string& reason) {
    if (result_.finished()) {
        return;
    }
    result_.state = AutoplayResult::State::Failed;
    result_.reason = reason;
    engine::Log::Error("Autoplay: failed: " + reason);
}

const AutoplayResult& AutoplayPlan::Tick(float seconds) {
    if (result_.finished()) {
        return result_;
    }
    started_ = true;
    if (current_ == steps_.end()) {
        result_.state = AutoplayResult::State::Succeeded;
        engine::Log::Info("Autoplay: done");
        return result_;
    }
    AutoplayStep& step = *current_;
    elapsed_ += seconds;
    bool reached = false;
    try {
        // A step without an action counts as not reached, so it runs into its timeout.
        reached = step.advance && step.advance();
    } catch (const engine::MissingReferenceError& error) {
        Fail(fmt::format("{} could not go on: {}", Named(step.milestone), error.what()));
        return result_;
    }
    if (reached) {
        if (!step.milestone.empty()) {
            engine::Log::Info("Autoplay: " + step.milestone);
        }
        // Moving on only after the action has run makes steps it inserted come next.
        ++current_;
        elapsed_ = 0.0f;
        return result_;
    }
    // Checked after the action, so a step reached in its last frame still counts.
    if (elapsed_ > step.timeout_s) {
        const std::string saw = step.seen ? step.seen() : std::string();
        Fail(fmt::format("{} not reached within {:.0f} s{}{}", Named(step.milestone), step.timeout_s,
                         saw.empty() ? "" : "; saw: ", saw));
    }
    return result_;
}

std::string AutoplayPlan::current() const {
    return !result_.finished() && current_ != steps_.end() ? current_->milestone : std::string();
}

} // namespace content
