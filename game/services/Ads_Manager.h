#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace ads {
struct Placement;
struct AdError;
} // namespace ads

namespace game {

/// The one component that talks to the ad-mediation service: initialises it, shows rewarded videos
/// for a placement, stands the game still while a video plays and grants the reward the requesting
/// screen flagged once the service reports the video watched to the end. Survives scene changes.
class Ads_Manager : public engine::Component {
public:
    static constexpr const char* kGetFreeCoins = "GetFreeCoins_REWARD";
    static constexpr const char* kDoubleReward = "Double_REWARD";
    static constexpr const char* kSpawnAgain = "SpawnAgain";
    static constexpr const char* kPlus35Sec = "Plus35Sec";

    /// The cached instance behind Instance().
    static inline engine::Ref<Ads_Manager> _instance;

    /// The service's application key, taken from the services settings at creation.
    std::string AppKey;
    /// Set at creation; screens ask for a video only while it is set.
    bool AdsEnabled = false;
    /// Request flags, each set by its screen and cleared only by its own grant.
    bool getCoinsReward = false;
    bool doubleReward = false;
    bool spawnAgain = false;
    bool addMoreTime = false;
    bool addMoreTimeInGame = false;
    bool tutorialReward = false;
    /// Receives the answer of the money changes made by grants.
    bool canAdd = true;
    bool missionCompletedReward = false;
    bool missionStartReward = false;
    bool missionFailedReward = false;

    /// The cached instance, else the live one found (and cached); null when there is none.
    static Ads_Manager* Instance();

    /// Sets AdsEnabled and AppKey, survives scene loads, initialises the service and validates it.
    void Awake() override;
    /// Listens to the service's seven rewarded-video notifications.
    void Start() override;
    /// Stops listening.
    void OnDestroy() override;
    /// Passes the paused state on to the service.
    void OnApplicationPause(bool paused) override;

    /// Asks the service for a rewarded video for `placement`, logging whether one is ready.
    void ShowRewardVideo(const std::string& placement);

    /// Rewarded-video notifications.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const ads::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const ads::AdError& error);

private:
    /// Grants the flagged rewards for a video watched to the end on `placement`.
    void Grant(const std::string& placement);
    /// Pays the doubled mission reward; the tutorial pays a flat bonus instead.
    void GrantDoubleReward();

    int listeners_[7] = {};
    bool listening_ = false;
    bool duplicate_ = false;
};

} // namespace game
