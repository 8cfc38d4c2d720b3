/*
 * Decides whether a rewarded video can be shown, puts one on screen and turns its progress into
 * events. Init and Configure change the state that Ready tests, ShowRewardedVideo creates the
 * overlay, and the overlay calls Finished when its video ends. The overlay reference is the only
 * mark of a running video, so it is set or cleared before the listeners for that step run.
 * Availability is compared before and after such changes, so listeners hear only of real
 * transitions.
 */
#include "packages/ads/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "packages/ads/RewardedVideoOverlay.h"

#include <algorithm>

namespace ads {
namespace {

constexpr std::size_t kAppKeyLength = 8;

bool Headless() {
    const auto* renderer = engine::World::Current().FindService<engine::RenderSystem>();
    return !renderer || !renderer->attached();
}

const char* OutcomeName(HeadlessOutcome outcome) {
    switch (outcome) {
    case HeadlessOutcome::Watch:
        return "watch";
    case HeadlessOutcome::CloseEarly:
        return "close early";
    case HeadlessOutcome::Unavailable:
        return "unavailable";
    }
    return "watch";
}

} // namespace

AdMediation::AdMediation(engine::World&) {}

AdMediation::~AdMediation() = default;

AdMediation& AdMediation::Get() {
    return engine::World::Current().Service<AdMediation>();
}

bool AdMediation::IsValidAppKey(std::string_view key) {
    return key.size() == kAppKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void AdMediation::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    // A refused key returns before any field changes, so an earlier successful Init stays in
    // force.
    if (!IsValidAppKey(appKey)) {
        engine::Log::Error("Ad mediation refused an application key that is not 8 lower-case hexadecimal "
                           "digits; rewarded videos stay unavailable");
        return;
    }
    const bool before = IsRewardedVideoAvailable();
    initialized_ = true;
    adUnits_ = adUnits;
    engine::Log::Debug("Ad mediation initialised with {} ad unit(s)", adUnits_.size());
    ReportAvailability(before);
}

void AdMediation::ValidateIntegration() const {
    const bool rewarded =
        std::find(adUnits_.begin(), adUnits_.end(), AdUnit::RewardedVideo) != adUnits_.end();
    engine::Log::Debug(
        "Ad mediation integration: initialised {}, rewarded video unit {}, videos {}, {} s long, "
        "headless viewer: {}",
        initialized_ ? "yes" : "no", rewarded ? "yes" : "no", settings_.available ? "ready" : "not ready",
        settings_.videoSeconds, OutcomeName(settings_.headlessOutcome));
}

void AdMediation::Configure(const AdSettings& settings) {
    const bool before = IsRewardedVideoAvailable();
    settings_ = settings;
    ReportAvailability(before);
}

bool AdMediation::Ready() const {
    const bool rewarded =
        std::find(adUnits_.begin(), adUnits_.end(), AdUnit::RewardedVideo) != adUnits_.end();
    // The simulated viewer counts only without an attached renderer; in a window, Unavailable
    // leaves the video ready.
    const bool viewerRefuses = settings_.headlessOutcome == HeadlessOutcome::Unavailable && Headless();
    return initialized_ && rewarded && settings_.available && !viewerRefuses;
}

bool AdMediation::IsRewardedVideoAvailable() const {
    return Ready() && !IsShowing();
}

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    if (!initialized_) {
        Fail(AdError::NotInitialized, "the ad service is not initialised");
        return;
    }
    // Tested before Ready, so a second request made while a video runs gets AlreadyShowing even if
    // Configure has since set available to false.
    if (IsShowing()) {
        Fail(AdError::AlreadyShowing, "a video is already on screen");
        return;
    }
    if (!Ready()) {
        Fail(AdError::NoFill, "no rewarded video is ready");
        return;
    }
    const bool closesEarly = settings_.headlessOutcome == HeadlessOutcome::CloseEarly && Headless();
    overlay_ = RewardedVideoOverlay::Create(placement, settings_.videoSeconds, closesEarly);
    onRewardedVideoAdOpened.Invoke();
    onRewardedVideoAdStarted.Invoke();
    // True is the state before the overlay existed, as the checks above established; while the
    // overlay is up the result is now false and listeners are told.
    ReportAvailability(true);
}

void AdMediation::OnApplicationPause(bool paused) {
    paused_ = paused;
}

void AdMediation::Finished(const std::string& placement, bool watchedToTheEnd) {
    // Cleared first, so a listener called below finds no video on screen and may request the next
    // one.
    overlay_ = nullptr;
    if (watchedToTheEnd) {
        onRewardedVideoAdEnded.Invoke();
        onRewardedVideoAdRewarded.Invoke(Placement{placement});
    }
    onRewardedVideoAdClosed.Invoke();
    // False because a video was on screen until now. If a listener has already started another,
    // availability is still false and nothing is sent.
    ReportAvailability(false);
}

void AdMediation::ReportAvailability(bool before) {
    const bool now = IsRewardedVideoAvailable();
    if (now != before) {
        onRewardedVideoAvailabilityChanged.Invoke(now);
    }
}

void AdMediation::Fail(int code, const std::string& description) {
    onRewardedVideoAdShowFailed.Invoke(AdError{code, description});
}

} // namespace ads
