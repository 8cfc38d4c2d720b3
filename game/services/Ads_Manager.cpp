/*
 * Runs rewarded videos through the mediation service and turns a finished one into money, mission
 * time or a respawn. Awake claims the single instance and initialises the service, Start registers
 * the listeners, and OnDestroy removes them. A screen raises a request flag and calls
 * ShowRewardVideo; the outcome arrives later through the rewarded notification, which hands the
 * placement name to Grant. Grant weighs that name together with the flags, so the flags carry the
 * request across the time the video plays.
 */
#include "game/services/Ads_Manager.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/services/ServicesSettings.h"
#include "game/ui/MainMenu.h"
#include "packages/ads/AdMediation.h"

#include <memory>

namespace game {
namespace {

constexpr int kTutorialDoubleReward = 1000;
constexpr int kFreeCoins = 500;
constexpr float kExtraSeconds = 35.0f;

// Turns a null record into a MissingReferenceError carrying `what`. The returned reference does
// not keep the record alive, so another owner has to hold it for as long as the result is used.
template <typename T> T& Required(const std::shared_ptr<T>& record, const char* what) {
    if (!record) {
        throw engine::MissingReferenceError(what);
    }
    return *record;
}

// Compares build indices rather than scene names; with no active scene the answer is false.
bool InTutorial() {
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    return active && active->buildIndex() == GameManager::TUTORIAL;
}

} // namespace

// A search runs only when the cached reference yields nothing, and its result is kept for later
// calls. This can cache a manager whose own Awake has not run yet, which is why Awake compares the
// survivor with `this` before treating itself as a duplicate.
Ads_Manager* Ads_Manager::Instance() {
    if (Ads_Manager* cached = _instance.Get()) {
        return cached;
    }
    if (Ads_Manager* found = engine::Find::ObjectOfType<Ads_Manager>()) {
        _instance = found;
        return found;
    }
    return nullptr;
}

void Ads_Manager::Awake() {
    // A scene that brings its own manager while one survives from earlier would grant every reward
    // twice; the survivor stays in charge.
    if (Ads_Manager* survivor = _instance.Get(); survivor && survivor != this) {
        engine::Log::Warning("A second Ads_Manager on '{}' was removed; the first one stays", name());
        // Start checks this flag, so a removed manager registers no listeners even if the engine
        // still calls Start on it. Returning here also keeps it from initialising the service a
        // second time.
        duplicate_ = true;
        engine::Destroy(this);
        return;
    }
    _instance = this;
    AdsEnabled = true;
    AppKey = ServicesSettings::Current().adAppKey;
    engine::SceneManager::Get().DontDestroyOnLoad(gameObject());
    ads::AdMediation& service = ads::AdMediation::Get();
    service.Configure(ServicesSettings::Current().ads);
    service.Init(AppKey, {ads::AdUnit::RewardedVideo});
    service.ValidateIntegration();
}

void Ads_Manager::Start() {
    if (duplicate_) {
        return;
    }
    ads::AdMediation& service = ads::AdMediation::Get();
    // The listeners capture a Ref instead of `this` and test it before use, so a notification that
    // finds the component gone does nothing. Each handle is stored at a fixed position that
    // OnDestroy pairs with the same event; adding or reordering a listener means changing both
    // places.
    const engine::Ref<Ads_Manager> self(this);
    listeners_[0] = service.onRewardedVideoAdOpened.AddListener([self] {
        if (self) {
            self->RewardedVideoAdOpenedEvent();
        }
    });
    listeners_[1] = service.onRewardedVideoAdClosed.AddListener([self] {
        if (self) {
            self->RewardedVideoAdClosedEvent();
        }
    });
    listeners_[2] = service.onRewardedVideoAvailabilityChanged.AddListener([self](bool available) {
        if (self) {
            self->RewardedVideoAvailabilityChangedEvent(available);
        }
    });
    listeners_[3] = service.onRewardedVideoAdStarted.AddListener([self] {
        if (self) {
            self->RewardedVideoAdStartedEvent();
        }
    });
    listeners_[4] = service.onRewardedVideoAdEnded.AddListener([self] {
        if (self) {
            self->RewardedVideoAdEndedEvent();
        }
    });
    listeners_[5] = service.onRewardedVideoAdRewarded.AddListener([self](const ads::Placement& placement) {
        if (self) {
            self->RewardedVideoAdRewardedEvent(placement);
        }
    });
    listeners_[6] = service.onRewardedVideoAdShowFailed.AddListener([self](const ads::AdError& error) {
        if (self) {
            self->RewardedVideoAdShowFailedEvent(error);
        }
    });
    listening_ = true;
}

void Ads_Manager::OnDestroy() {
    // False for a duplicate, or for a manager destroyed before Start ran; their handles are still
    // 0 and belong to no registration.
    if (!listening_) {
        return;
    }
    // The lookup can come back empty, and then there is nothing to unregister from; the flag is
    // cleared in both cases.
    if (auto* service = engine::World::Current().FindService<ads::AdMediation>()) {
        service->onRewardedVideoAdOpened.RemoveListener(listeners_[0]);
        service->onRewardedVideoAdClosed.RemoveListener(listeners_[1]);
        service->onRewardedVideoAvailabilityChanged.RemoveListener(listeners_[2]);
        service->onRewardedVideoAdStarted.RemoveListener(listeners_[3]);
        service->onRewardedVideoAdEnded.RemoveListener(listeners_[4]);
        service->onRewardedVideoAdRewarded.RemoveListener(listeners_[5]);
        service->onRewardedVideoAdShowFailed.RemoveListener(listeners_[6]);
    }
    listening_ = false;
}

void Ads_Manager::OnApplicationPause(bool paused) {
    ads::AdMediation::Get().OnApplicationPause(paused);
}

void Ads_Manager::ShowRewardVideo(const std::string& placement) {
    ads::AdMediation& service = ads::AdMediation::Get();
    // The readiness check only picks the log line; the request goes to the service either way.
    if (service.IsRewardedVideoAvailable()) {
        engine::Log::Debug("Show Rewarded Video");
    } else {
        engine::Log::Debug("Ad Not Loaded Yet!");
    }
    service.ShowRewardedVideo(placement);
}

void Ads_Manager::RewardedVideoAdOpenedEvent() {
    // Freezes scaled game time. Both the closed and the show-failed handler set the scale to 1
    // again, and without them the game would stay frozen.
    engine::Time::SetTimeScale(0.0f);
    engine::Log::Debug("Rewarded video opened");
}

void Ads_Manager::RewardedVideoAdClosedEvent() {
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Debug("Rewarded video closed");
}

void Ads_Manager::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::Log::Debug("Rewarded video availability changed: {}", available);
}

void Ads_Manager::RewardedVideoAdStartedEvent() {
    engine::Log::Debug("Rewarded video started");
}

void Ads_Manager::RewardedVideoAdEndedEvent() {
    engine::Log::Debug("Rewarded video ended");
}

void Ads_Manager::RewardedVideoAdRewardedEvent(const ads::Placement& placement) {
    engine::Log::Debug("Rewarded video rewarded: {}", placement.getPlacementName());
    // Only the placement's name is passed on; the amounts come from this file's constants and the
    // mission data.
    Grant(placement.getPlacementName());
}

void Ads_Manager::RewardedVideoAdShowFailedEvent(const ads::AdError& error) {
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Debug("Rewarded video show failed: {}", error.getDescription());
}

void Ads_Manager::Grant(const std::string& placement) {
    if (placement == kDoubleReward && doubleReward) {
        if (InTutorial()) {
            MainMenu::Instance()->SmoothGoldChange(kTutorialDoubleReward, canAdd);
            return;
        }
        GrantDoubleReward();
    }
    if (placement == kGetFreeCoins || getCoinsReward) {
        MainMenu::Instance()->SmoothGoldChange(kFreeCoins, canAdd);
        getCoinsReward = false;
    }
    if (placement == kSpawnAgain) {
        // Two requests share this placement, so each is tested by its own flag and one video can
        // settle both. Each flag is cleared after its call, so a later video for this placement
        // does not repeat the reward.
        if (spawnAgain) {
            engine::Ref<GlobalResistance>(engine::Find::ObjectOfTypeIncludingInactive<GlobalResistance>())
                ->RespawnPlayer();
            spawnAgain = false;
        }
        if (addMoreTime) {
            engine::Ref<GlobalResistance>(engine::Find::ObjectOfTypeIncludingInactive<GlobalResistance>())
                ->AddMoreTime();
            addMoreTime = false;
        }
    }
    if (placement == kPlus35Sec && addMoreTimeInGame) {
        // Time is given by winding timeCurrent back: 80 becomes 45.
        QuestSystem::Instance()->tempFiredObject->timeCurrent -= kExtraSeconds;
        addMoreTimeInGame = false;
    }
    if (placement == kDoubleReward && tutorialReward) {
        // This branch makes no gold change of its own; it sets the win screen's factor to 2 and
        // then has the text refreshed.
        UIWinScript* result = UIWinScript::Instance();
        result->tutoriaReward = 2;
        result->ChangeTextOnScreen();
        tutorialReward = false;
    }
}

// All records are fetched before anything is paid, so a missing mission throws while the balance,
// the win screen and the request flag are still untouched.
void Ads_Manager::GrantDoubleReward() {
    QuestSystem* quests = QuestSystem::Instance();
    const float earning = Inventory::Instance()->currentEarning;
    const int money = Required(quests->currentQuest, "no mission is running").moneyReward;
    const Quest& selected = Required(Inventory::Instance()->selectedQuest, "no mission is selected");
    const Quest& entry = Required(quests->GetQuestByQuestIndex(selected.questIndex - 1),
                                  "the selected mission is not in the catalogue");

    const float product = earning * static_cast<float>(money);
    int granted = 0;
    int shown = 0;
    // With earning 1.5 and a money reward of 101 the product is 151.5. A gold-completed mission
    // adds 303 and shows 604; otherwise 151 is added and 302 shown. The gold payment doubles
    // before the fraction is cut, while the shown figure cuts first and multiplies afterwards.
    if (entry.questStatus == QuestSystem::goldCompletedQuest) {
        granted = static_cast<int>(product * 2.0f);
        shown = static_cast<int>(product) * 4;
    } else {
        granted = static_cast<int>(product);
        shown = static_cast<int>(product) * 2;
    }
    MainMenu::Instance()->SmoothGoldChange(granted, canAdd);
    UIWinScript* result = UIWinScript::Instance();
    result->moneyReword->text = std::to_string(shown);
    result->doubleReward->SetActive(false);
    doubleReward = false;
}

} // namespace game
