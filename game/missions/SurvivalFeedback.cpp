/*
 * Turns the firefighter's health and oxygen into screen effects and sounds. Update compares health
 * with the previous frame's value, and passes the oxygen state to SetLowAir, which acts only on a
 * change, so the breathing loop is not restarted every frame. OnDisable ends the low-air effect
 * through the same method.
 */
#include "game/missions/SurvivalFeedback.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/UIWinScript.h"
#include "packages/audio_manager/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

void SurvivalFeedback::Start() {
    if (survival) {
        // Without this, a firefighter who starts below the default of 1 would seem to lose health
        // on the first frame.
        lastHealth_ = survival->health;
    }
    if (edgeFlash) {
        edgeFlash->alpha = 0.0f;
    }
    if (lowAirWarning) {
        lowAirWarning->alpha = 0.0f;
    }
}

void SurvivalFeedback::Update() {
    const GlobalResistance* levels = survival.Get();
    if (!levels) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    sinceCough_s_ += dt;
    if (levels->health < lastHealth_) {
        if (edgeFlash) {
            edgeFlash->alpha = 1.0f;
        }
        audio_manager::AudioManager* audio = audio_manager::AudioManager::Find();
        // The flash restarts on every loss, but the cough also waits for its gap. The clock begins
        // at the full gap, so the first loss can cough at once.
        if (audio && sinceCough_s_ >= kCoughGap_s && !audio->IsSoundPlaying(GameManager::COUGH)) {
            audio->PlaySound(GameManager::COUGH);
            sinceCough_s_ = 0.0f;
        }
    } else if (edgeFlash && edgeFlash->alpha > 0.0f) {
        // A 0.06 s frame takes off 0.06 / 0.6 = 0.1, so a full flash fades in about ten such
        // frames.
        edgeFlash->alpha = std::max(0.0f, edgeFlash->alpha - dt / kFlashFade_s);
    }
    lastHealth_ = levels->health;

    const bool silenced = UIWinScript::Instance()->noSounds;
    SetLowAir(levels->oxygen < kLowAir && !silenced);
    if (lowAir_ && lowAirWarning) {
        warningClock_s_ += dt;
        const float wave = std::sin(2.0f * std::numbers::pi_v<float> * kWarningPulse_hz * warningClock_s_);
        // Swings between 0.3 and 1.0, so the warning dims but does not vanish while air is low.
        lowAirWarning->alpha = 0.65f + 0.35f * wave;
    }
}

void SurvivalFeedback::OnDisable() {
    SetLowAir(false);
}

void SurvivalFeedback::SetLowAir(bool low) {
    if (low == lowAir_) {
        return;
    }
    lowAir_ = low;
    warningClock_s_ = 0.0f;
    if (lowAirWarning) {
        lowAirWarning->alpha = low ? 1.0f : 0.0f;
    }
    if (audio_manager::AudioManager* audio = audio_manager::AudioManager::Find()) {
        if (low) {
            audio->PlaySoundLoop(GameManager::BREATH);
        } else if (audio->IsSoundPlaying(GameManager::BREATH)) {
            audio->StopSoundLoop(GameManager::BREATH);
        }
    }
}

} // namespace game
