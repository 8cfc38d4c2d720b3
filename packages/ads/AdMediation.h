#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/EventList.h"
#include "packages/ads/AdError.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/Placement.h"

#include <string>
#include <string_view>
#include <vector>

namespace ads {

class RewardedVideoOverlay;

/// Ad formats the service can be initialised for; the game uses rewarded video only.
enum class AdUnit { RewardedVideo };

/// The ad-mediation service of the current world. It serves a local rewarded "video": a full-screen
/// overlay that runs for AdSettings::videoSeconds of real time with a countdown and a close button.
/// Watched to the end it reports opened, started, ended, rewarded and closed; closed early, opened,
/// started and closed; with nothing ready, show failed. Notifications arrive on the main thread.
class AdMediation : public engine::WorldService {
public:
    explicit AdMediation(engine::World& world);
    ~AdMediation() override;

    /// The current world's service, created on first use.
    static AdMediation& Get();

    /// Starts the service. A key that is not 8 lower-case hexadecimal digits is refused (logged
    /// without the key) and no video becomes available.
    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
    bool initialized() const { return initialized_; }
    /// Writes a diagnostic of the integration to the log.
    void ValidateIntegration() const;
    /// Replaces the settings; availability listeners hear about a change.
    void Configure(const AdSettings& settings);
    const AdSettings& settings() const { return settings_; }

    /// True when initialised, no video is on screen and one is ready.
    bool IsRewardedVideoAvailable() const;
    /// Shows a video for `placement`, or reports show failed when none can be shown.
    void ShowRewardedVideo(const std::string& placement);
    /// A paused application holds the video where it is.
    void OnApplicationPause(bool paused);
    bool paused() const { return paused_; }
    /// True while a video is on screen.
    bool IsShowing() const { return static_cast<bool>(overlay_); }
    /// The overlay on screen, or null.
    RewardedVideoOverlay* overlay() const { return overlay_.Get(); }

    /// True for 8 lower-case hexadecimal digits.
    static bool IsValidAppKey(std::string_view key);

    engine::EventList<> onRewardedVideoAdOpened{nullptr, "onRewardedVideoAdOpened"};
    engine::EventList<> onRewardedVideoAdClosed{nullptr, "onRewardedVideoAdClosed"};
    engine::EventList<bool> onRewardedVideoAvailabilityChanged{nullptr, "onRewardedVideoAvailabilityChanged"};
    engine::EventList<> onRewardedVideoAdStarted{nullptr, "onRewardedVideoAdStarted"};
    engine::EventList<> onRewardedVideoAdEnded{nullptr, "onRewardedVideoAdEnded"};
    engine::EventList<const Placement&> onRewardedVideoAdRewarded{nullptr, "onRewardedVideoAdRewarded"};
    engine::EventList<const AdError&> onRewardedVideoAdShowFailed{nullptr, "onRewardedVideoAdShowFailed"};

private:
    friend class RewardedVideoOverlay;

    /// The overlay reports the end of its video.
    void Finished(const std::string& placement, bool watchedToTheEnd);
    bool Ready() const;
    void ReportAvailability(bool before);
    void Fail(int code, const std::string& description);

    AdSettings settings_;
    bool initialized_ = false;
    bool paused_ = false;
    std::vector<AdUnit> adUnits_;
    engine::Ref<RewardedVideoOverlay> overlay_;
};

} // namespace ads
