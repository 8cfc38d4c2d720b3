#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/truck/CarExtentions.h"
#include "packages/translucent_image/TranslucentImage.h"

#include <string>

namespace Cindral {
class FlammableObject;
}

namespace engine {
class Collider;
}

namespace game {

/// The firefighter's health and breathing air in the open world and the tutorial: fire contact burns health,
/// the smoke of the closest burning object costs air and then health, both scaled by the worn clothing's four
/// protection totals. Drives the gauges, overlays, cough and scream, and runs the death screen with its
/// once-per-visit second chances. The tutorial cannot be lost: there its levels never fall below
/// kTutorialFloor.
class GlobalResistance : public engine::Component {
public:
    /// Names of the death screens DeathScreenSettings sets up.
    static constexpr const char* kDeathByHealth = "Health";
    static constexpr const char* kDeathByTime = "OutOfTime";
    /// Seconds a second-chance offer stays open.
    static constexpr float kSecondChance_s = 10.0f;
    /// Seconds of invincibility after a respawn.
    static constexpr float kInvincibility_s = 5.0f;
    /// Seconds on the timer after more time was taken.
    static constexpr float kMoreTime_s = 60.0f;
    /// Lowest health and air in the tutorial, which teaches the danger but has no death screen.
    static constexpr float kTutorialFloor = 0.1f;
    /// Smoke seconds between two smoke ticks.
    static constexpr int kSmokeTickEvery_s = 5;

    /// 0..1.
    float health = 1.0f;
    /// 0..1.
    float oxygen = 1.0f;
    /// Sum of the worn items' fire resistance.
    float fireResistance = 0.0f;
    /// Sum of the worn items' thermal insulation.
    float thermalInsulation = 0.0f;
    /// Sum of the worn items' oxygen filtering.
    float oxygenFiltering = 0.0f;
    /// Sum of the worn items' oxygen reserve.
    float oxygenReserve = 0.0f;
    /// Metres a burning object's smoke reaches.
    float maxDistance = 0.0f;
    /// Smoke damage factor.
    float OXYGEN_DAMAGE = 0.1f;
    /// Fire damage factor, per physics step in fire.
    float HEALTH_DAMAGE = 0.01f;
    /// Percentage read-outs.
    engine::Ref<engine::TextLabel> healthPercent, oxygenPercent;
    /// Filled gauges following `health` and `oxygen`.
    engine::Ref<engine::Image> healthIndicator, oxygenIndicator;
    /// Gauge panels that fade in when a level drops.
    engine::Ref<engine::CanvasGroup> healthGroup, oxygenGroup;
    /// Fill units per second the gauges move.
    float delay = 0.0f;
    /// Death-screen buttons.
    engine::Ref<engine::Button> respawnButton, moreTimeButton, toLobbyButton;
    /// Countdown labels of the two second-chance buttons; each sits on a filled image (its parent).
    engine::Ref<engine::TextLabel> secondsLeftToRespawnButtonText, secondsLeftToAddTimeButtonText;
    /// The respawn offer was already shown in this visit.
    bool respawnedOnce = false;
    /// More time was already taken in this visit.
    bool addedMoreTimeOnce = false;
    /// The death screen's countdown runs.
    bool deathTimerStarted = false;
    /// Game time at which the death screen opened.
    float deathTime = 0.0f;
    /// The second-chance countdown is live.
    bool canRespawn = false;
    /// Burn overlay shown while in fire.
    engine::Ref<engine::SceneObject> cameraBurn;
    /// Smoke overlay; white in smoke, clear outside.
    engine::Ref<translucent::TranslucentImage> blurry;
    /// Seconds spent in smoke over the whole visit.
    float smokeTimer = 0.0f;
    /// Rounded smoke time of the last smoke tick.
    int lastNumber = 0;
    /// The burnable object of the closest fire.
    engine::Ref<Cindral::FlammableObject> fireComponent;
    /// The closest object tagged "Fire" and its distance.
    CarExtentions::CarFindInfo fireInfo;
    /// No damage and no smoke while true.
    bool isInvicible = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Sets up the death screen's buttons for "Health" (died) or "OutOfTime" (timer ran out).
    void DeathScreenSettings(const std::string& deathType);
    /// The respawn reward: the mission back, full health and air, 5 seconds invincible.
    void RespawnPlayer();
    /// The more-time reward: a fresh 60-second timer on the running site.
    void AddMoreTime();
    /// Respawn button: pauses and asks for the "SpawnAgain" rewarded video (only with ads enabled).
    void RespawnPlayerAD();
    /// More-time button: pauses and asks for the "SpawnAgain" rewarded video (only with ads enabled).
    void AddMoreTimeAd();
    /// HUD add-time button: pauses and asks for the "Plus35Sec" rewarded video (only with ads enabled).
    void AddMoreTimeInGame();
    /// Fades `group` to opaque over 0.5 s; with `burn` the burn overlay comes on too.
    void FadeIn(engine::CanvasGroup* group, bool burn);
    /// Waits 3.5 s, fades `group` out over 0.5 s; with `burn` the burn overlay goes off.
    engine::Routine FadeOut(engine::Ref<engine::CanvasGroup> group, bool burn);

    /// Loss per smoke tick at `distance` metres from the fire; finite even with zero protection.
    float SmokeDamage(float distance) const;
    /// Loss per physics step in fire; finite even with zero fire resistance.
    float FireDamage() const;

private:
    engine::Routine Invincibility();
    /// In the tutorial, lifts health and air back to kTutorialFloor.
    void KeepTutorialLevels();
    /// One second-chance button's countdown, while the button is shown.
    void Countdown(engine::Button& button, engine::TextLabel& label);
};

} // namespace game
