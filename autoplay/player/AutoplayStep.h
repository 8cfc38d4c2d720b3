#pragma once

#include <functional>
#include <string>

namespace content {

/// One milestone of the built-in player's plan: what it does each frame until the milestone is
/// reached, how long that may take, and what to report when it is not.
struct AutoplayStep {
    /// Logged as "Autoplay: <milestone>" when reached; an empty name is a quiet step.
    std::string milestone;
    /// Seconds of real (unscaled) time the step may take.
    float timeout_s = 60.0f;
    /// Acts for one frame; true once the milestone is reached.
    std::function<bool()> advance;
    /// What the player sees right now, for the failure reason; may be empty.
    std::function<std::string()> seen;
};

} // namespace content
