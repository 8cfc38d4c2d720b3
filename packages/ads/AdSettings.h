#pragma once

namespace ads {

/// What a simulated viewer does with a video when no window is attached.
enum class HeadlessOutcome {
    Watch,      ///< watches to the end
    CloseEarly, ///< presses close half-way through
    Unavailable ///< no video is ever ready
};

/// How the local rewarded video behaves.
struct AdSettings {
    /// A video is ready to show.
    bool available = true;
    /// Length of a video in seconds of real time.
    float videoSeconds = 5.0f;
    HeadlessOutcome headlessOutcome = HeadlessOutcome::Watch;
};

} // namespace ads
