/*
 * Runs the firefighter's health and air while the open world or tutorial is active. The physics
 * step moves the gauges, finds the closest fire and charges smoke damage in ticks, while the
 * trigger callbacks charge burn damage on contact. Both paths lower the same health value, and
 * once it reaches zero outside the tutorial they fail the mission through UIWinScript. The physics
 * step also opens the death screen, whose offer Update counts down until it lapses or a reward
 * method restores the run.
 */
#include "game/missions/GlobalResistance.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/services/Ads_Manager.h"
#include "game/ui/UIManager.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

/// A gamepad shakes while health is lost: hard in the flames, softly for each smoke tick.
constexpr float kBurnRumbleLow = 0.7f;
constexpr float kBurnRumbleHigh = 0.4f;
constexpr float kSmokeRumble = 0.3f;
constexpr float kRumble_s = 0.2f;

constexpr const char* kFireTag = "Fire";
constexpr float kFade_s = 0.5f;
constexpr float kFadeOutHold_s = 3.5f;
// Scales the overlay's whitening against its clearing: with a 0.02 s step it closes 0.2% of the
// gap to white per step in smoke, but 2% of the gap to clear outside it.
constexpr float kSmokeWhitening = 0.1f;
/// Divisors below this are read as this: no protection is the worst protection, and a sum of 0
/// must not turn the levels infinite or NaN.
constexpr float kMinProtection = 0.01f;

int ActiveIndex() {
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    // -1 matches no scene index, so without an active scene the levels stand still.
    return active ? active->buildIndex() : -1;
}

/// The tutorial's fire is a real one: it costs health and air there too.
bool LevelsRun() {
    const int scene = ActiveIndex();
    return scene == GameManager::OPEN_WORLD || scene == GameManager::TUTORIAL;
}

bool InTutorial() {
    return ActiveIndex() == GameManager::TUTORIAL;
}

/// The burnable object a fire collider belongs to, if any; a volume of plain boxes has none.
Cindral::FlammableObject* BurnableOf(const engine::Component& fire) {
    // Searched through the parents because the tagged collider may sit below the object that holds
    // the burning state.
    return fire.GetComponentInParent<Cindral::FlammableObject>();
}

/// A fire collider still burns: its burnable object (when it has one) is not yet out.
bool Burns(const engine::Collider& fire) {
    const Cindral::FlammableObject* burnable = BurnableOf(fire);
    return !burnable || !burnable->extinguished;
}

engine::Color LerpColor(const engine::Color& from, const engine::Color& to, float t) {
    const float k = engine::Mathf::Clamp01(t);
    return from + (to - from) * k;
}

float Protection(float sum) {
    return sum < kMinProtection ? kMinProtection : sum;
}

void StopCough(bool immediately) {
    audio_manager::AudioManager& audio = audio_manager::AudioManager::Instance();
    // This runs on every step outside smoke, so it must do nothing once the cough has ended.
    if (!audio.IsSoundPlaying(GameManager::COUGH)) {
        return;
    }
    if (immediately) {
        audio.StopSoundLoopImmediately(GameManager::COUGH);
    } else {
        audio.StopSoundLoop(GameManager::COUGH);
    }
}

/// The ads manager when rewarded videos may be shown, else null.
Ads_Manager* RewardedAds() {
    Ads_Manager* ads = Ads_Manager::Instance();
    return ads && ads->AdsEnabled ? ads : nullptr;
}

/// Shows `button` and makes it usable or not.
void Offer(engine::Button& button, bool usable) {
    button.gameObject()->SetActive(true);
    button.interactable = usable;
}

} // namespace

// Opens a new visit: both second chances become available again and no countdown is live.
// RespawnPlayer leaves respawnedOnce set, so the respawn offer stays spent until this runs again.
void GlobalResistance::Start() {
    respawnedOnce = false;
    addedMoreTimeOnce = false;
    deathTimerStarted = false;
    canRespawn = false;
}

void GlobalResistance::FixedUpdate() {
    if (!LevelsRun()) {
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    // Both texts read the gauges rather than the levels, so they glide along with the fill instead
    // of jumping when damage lands.
    healthPercent->text = fmt::format("{:.0f}%", healthIndicator->fillAmount() * 100.0f);
    // The two factors of 100 cancel out, leaving reserve times fill: a reserve of 80 with the
    // gauge at 0.5 shows 40.0%.
    oxygenPercent->text =
        fmt::format("{:.1f}%", oxygenReserve / 100.0f * (oxygenIndicator->fillAmount() * 100.0f));
    // Each gauge moves by at most delay * step, so a delay of 0.5 with a 0.02 s step gives 0.01
    // per step, however large the loss was.
    if (healthIndicator->fillAmount() != health || oxygenIndicator->fillAmount() != oxygen) {
        healthIndicator->SetFillAmount(
            engine::Mathf::MoveTowards(healthIndicator->fillAmount(), health, delay * step));
        oxygenIndicator->SetFillAmount(
            engine::Mathf::MoveTowards(oxygenIndicator->fillAmount(), oxygen, delay * step));
    }

    fireInfo = CarExtentions::FindClosestObject(transform(), kFireTag);
    if (engine::SceneObject* closest = fireInfo.closestObject.Get()) {
        fireComponent = BurnableOf(*closest->transform());
    }
    const float distance = fireInfo.distanceToClosestObject;
    // Fire volumes made of plain boxes carry no burnable object; they burn until switched off.
    const bool fireOut = fireComponent && fireComponent->extinguished;
    // Any one of these ends the smoke: too far away, noSounds set, the closest fire put out, or
    // invincibility. The negated comparison also counts a NaN distance as out of range.
    const bool outOfSmoke =
        !(distance < maxDistance) || UIWinScript::Instance()->noSounds || fireOut || isInvicible;
    if (outOfSmoke) {
        StopCough(false);
        if (blurry->color != engine::Color::Clear()) {
            blurry->color = LerpColor(blurry->color, engine::Color::Clear(), step);
        }
    } else {
        // Never set back on leaving the smoke, so exposure adds up across separate clouds: 3 s in
        // one and 2 s in another still reach the 5 s tick.
        smokeTimer += step;
        blurry->color = LerpColor(blurry->color, engine::Color::White(), step * kSmokeWhitening);
        const int n = static_cast<int>(engine::Mathf::RoundHalfToEven(smokeTimer));
        // The rounded time keeps the same value for many steps, so lastNumber limits each multiple
        // of 5 to one tick. At 4.6 s n is 5 and the tick fires; it cannot fire again until n
        // reaches 10. At the start n is 0 and equals lastNumber, so entering smoke costs nothing
        // at once.
        if (n % kSmokeTickEvery_s == 0 && n != lastNumber) {
            const float damage = SmokeDamage(distance);
            if (oxygen > 0.0f) {
                oxygen -= damage;
                FadeIn(&*oxygenGroup, false);
                StartCoroutine(FadeOut(oxygenGroup, false));
            }
            // Tested after the air was charged, so the tick that empties the air also costs
            // health. With air at 0.1 and damage 0.3, air drops to -0.2 and health loses 0.3 in
            // the same tick.
            if (oxygen <= 0.0f && health > 0.0f) {
                health -= damage;
                engine::Input::RumbleGamepad(kSmokeRumble, kSmokeRumble, kRumble_s);
                FadeIn(&*healthGroup, false);
                StartCoroutine(FadeOut(healthGroup, false));
            }
            KeepTutorialLevels();
            lastNumber = n;
        }
        audio_manager::AudioManager& audio = audio_manager::AudioManager::Instance();
        if (!audio.IsSoundPlaying(GameManager::COUGH)) {
            audio.PlaySoundLoop(GameManager::COUGH);
        }
    }

    if (health <= 0.0f && !InTutorial()) {
        // Latched so that the screen is set up and deathTime taken once per death. Without it
        // every step would restart the countdown. RespawnPlayer releases the latch.
        if (!deathTimerStarted) {
            DeathScreenSettings(kDeathByHealth);
            deathTime = engine::Time::time();
            canRespawn = true;
            deathTimerStarted = true;
        }
        UIWinScript::Instance()->OnFail();
    }
}

void GlobalResistance::Update() {
    if (!canRespawn) {
        return;
    }
    Countdown(*respawnButton, *secondsLeftToRespawnButtonText);
    Countdown(*moreTimeButton, *secondsLeftToAddTimeButtonText);
}

void GlobalResistance::Countdown(engine::Button& button, engine::TextLabel& label) {
    // canRespawn is tested again because the first button's countdown may have just ended the
    // offer in this same frame.
    if (!canRespawn || !button.gameObject()->activeInHierarchy()) {
        return;
    }
    const float now = engine::Time::time();
    // A death at 100 s seen at 103 s leaves 7 s, which fills the ring to 0.7.
    const float left = deathTime - now + kSecondChance_s;
    label.text = fmt::format("{:.0f}", left);
    const engine::Ref<engine::Transform> ringNode = label.transform()->parent();
    const engine::Ref<engine::Image> ring = ringNode->gameObject()->GetComponent<engine::Image>();
    ring->SetFillAmount(left / kSecondChance_s);
    // When the offer lapses the button goes and the lobby button, locked by DeathScreenSettings,
    // becomes usable again.
    if (now - deathTime > kSecondChance_s) {
        canRespawn = false;
        button.gameObject()->SetActive(false);
        toLobbyButton->interactable = true;
    }
}

void GlobalResistance::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kFireTag) || !Burns(other)) {
        return;
    }
    FadeIn(&*healthGroup, true);
    audio_manager::AudioManager::Instance().PlaySoundLoop(GameManager::SCREAM);
}

void GlobalResistance::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(kFireTag) || !Burns(other)) {
        return;
    }
    if (health > 0.0f && !isInvicible) {
        health -= FireDamage();
        KeepTutorialLevels();
        // Renewed every physics step in the flames, so the pad shakes for as long as he burns.
        engine::Input::RumbleGamepad(kBurnRumbleLow, kBurnRumbleHigh, kRumble_s);
        StopCough(true);
    }
    if (health <= 0.0f && !InTutorial()) {
        UIWinScript::Instance()->OnFail();
    }
}

void GlobalResistance::OnTriggerExit(engine::Collider& other) {
    // Unlike entering, leaving does not ask whether the fire still burns. A fire put out while he
    // stands in it must still end the scream and the burn overlay.
    if (!other.CompareTag(kFireTag)) {
        return;
    }
    StartCoroutine(FadeOut(healthGroup, true));
    audio_manager::AudioManager::Instance().StopSoundLoop(GameManager::SCREAM);
}

// Both offers are hidden first so that only the one matching the cause can show. The respawn offer
// is spent as soon as it is shown, whereas more time is spent only when AddMoreTime grants it. A
// spent offer leaves just the usable lobby button.
void GlobalResistance::DeathScreenSettings(const std::string& deathType) {
    respawnButton->gameObject()->SetActive(false);
    moreTimeButton->gameObject()->SetActive(false);
    if (deathType == kDeathByHealth) {
        Offer(*respawnButton, true);
        if (respawnedOnce) {
            respawnButton->gameObject()->SetActive(false);
            toLobbyButton->interactable = true;
            return;
        }
        toLobbyButton->interactable = false;
        respawnedOnce = true;
    } else if (deathType == kDeathByTime) {
        Offer(*moreTimeButton, true);
        if (addedMoreTimeOnce) {
            moreTimeButton->gameObject()->SetActive(false);
            toLobbyButton->interactable = true;
            return;
        }
        toLobbyButton->interactable = false;
    }
}

// Health has to be above zero before the next physics step, which would otherwise fail the mission
// again. Clearing canRespawn stops the countdown, and clearing deathTimerStarted lets a later
// death open its own screen.
void GlobalResistance::RespawnPlayer() {
    UIWinScript::Instance()->OnRespawn();
    canRespawn = false;
    health = 1.0f;
    oxygen = 1.0f;
    deathTimerStarted = false;
    StartCoroutine(Invincibility());
}

void GlobalResistance::AddMoreTime() {
    // A running site must be set in QuestSystem, since it is dereferenced unchecked. Its timer is
    // replaced rather than extended: elapsed time returns to 0 against a limit of kMoreTime_s.
    FiredObject& site = *QuestSystem::Instance()->tempFiredObject;
    site.timerStart = true;
    site.timeMax = kMoreTime_s;
    site.timeCurrent = 0.0f;
    UIManager::Instance()->EnableDisableUIOnFiredObjectCameraAnimationStarted(true);
    addedMoreTimeOnce = true;
    deathTimerStarted = false;
    UIWinScript::Instance()->OnAddingTime();
}

void GlobalResistance::RespawnPlayerAD() {
    // Time is stopped only once a video can be requested; with ads off the press changes nothing.
    if (Ads_Manager* ads = RewardedAds()) {
        engine::Time::SetTimeScale(0.0f);
        ads->spawnAgain = true;
        ads->ShowRewardVideo(Ads_Manager::kSpawnAgain);
    }
}

void GlobalResistance::AddMoreTimeAd() {
    if (Ads_Manager* ads = RewardedAds()) {
        engine::Time::SetTimeScale(0.0f);
        // Both death-screen offers request the same placement, so this flag is what sets the
        // request apart from a respawn.
        ads->addMoreTime = true;
        ads->ShowRewardVideo(Ads_Manager::kSpawnAgain);
    }
}

void GlobalResistance::AddMoreTimeInGame() {
    if (Ads_Manager* ads = RewardedAds()) {
        engine::Time::SetTimeScale(0.0f);
        ads->ShowRewardVideo(Ads_Manager::kPlus35Sec);
        ads->addMoreTimeInGame = true;
    }
}

void GlobalResistance::FadeIn(engine::CanvasGroup* group, bool burn) {
    tween::Tweens::Fade(group, 1.0f, kFade_s);
    if (burn) {
        cameraBurn->SetActive(true);
    }
}

// The group is taken by value because the coroutine keeps its own copy across the wait, long after
// the caller has returned.
engine::Routine GlobalResistance::FadeOut(engine::Ref<engine::CanvasGroup> group, bool burn) {
    co_await engine::WaitForSeconds(kFadeOutHold_s);
    tween::Tweens::Fade(&*group, 0.0f, kFade_s);
    if (burn) {
        cameraBurn->SetActive(false);
    }
}

engine::Routine GlobalResistance::Invincibility() {
    isInvicible = true;
    co_await engine::WaitForSeconds(kInvincibility_s);
    isInvicible = false;
}

void GlobalResistance::KeepTutorialLevels() {
    if (InTutorial()) {
        health = std::max(health, kTutorialFloor);
        oxygen = std::max(oxygen, kTutorialFloor);
    }
}

// Damage grows linearly as he nears the fire and shrinks with both air totals. With the default
// factor 0.1, a reach of 20 m, a distance of 10 m, filtering 2 and reserve 1, a tick costs 0.1 *
// 10 / 2 / 1 = 0.5.
float GlobalResistance::SmokeDamage(float distance) const {
    return OXYGEN_DAMAGE * (maxDistance - distance) / Protection(oxygenFiltering) / Protection(oxygenReserve);
}

float GlobalResistance::FireDamage() const {
    return HEALTH_DAMAGE * thermalInsulation / Protection(fireResistance);
}

} // namespace game
