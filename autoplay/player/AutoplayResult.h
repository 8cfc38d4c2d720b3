#pragma once

#include <string>

namespace content {

/// Where a run of the built-in player stands; the app turns a finished one into its exit status.
struct AutoplayResult {
    enum class State { Running, Succeeded, Failed };

    State state = State::Running;
    /// Why the run failed: the milestone that was not reached and what the player saw; empty otherwise.
    std::string reason;

    bool finished() const { return state != State::Running; }
    /// 0 for a run that went as planned, 1 for a failed one, -1 while it still runs.
    int exitCode() const { return state == State::Running ? -1 : state == State::Succeeded ? 0 : 1; }
};

} // namespace content
