#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace ads {

/// The local rewarded "video": a full-screen canvas with a countdown and a close button that runs in
/// real time, so it plays on while the game's time scale is 0. Without a window the simulated viewer
/// follows AdSettings::headlessOutcome. Made by AdMediation; destroys itself when the video ends.
class RewardedVideoOverlay : public engine::Component {
public:
    /// Builds the overlay's canvas for a video of `seconds` on `placement`, kept across scene loads.
    static RewardedVideoOverlay* Create(const std::string& placement, float seconds, bool closesEarly);

    /// Advances the video by the frame's real time unless the application is paused.
    void Update() override;
    /// A video taken off screen before its end counts as closed early.
    void OnDestroy() override;

    /// Takes the video off screen before its end, as the close button does.
    void Close();

    const std::string& placement() const { return placement_; }
    float seconds() const { return seconds_; }
    float elapsed() const { return elapsed_; }
    /// Whole seconds left, as the countdown shows them.
    int secondsLeft() const;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::TextLabel> countdown;

private:
    void Finish(bool watchedToTheEnd);
    void ShowCountdown();

    std::string placement_;
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
    bool closesEarly_ = false;
    bool finished_ = false;
};

} // namespace ads
