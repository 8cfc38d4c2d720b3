#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class GlobalResistance;

/// What the firefighter's levels feel like: every loss of health flashes a red edge round the view
/// and draws a cough, and air below 30 % shows a warning and brings up laboured breathing until it
/// recovers or an end screen silences the game.
class SurvivalFeedback : public engine::Component {
public:
    /// Air fraction below which the low-air warning and breathing run.
    static constexpr float kLowAir = 0.3f;
    /// Seconds the edge flash takes to fade from full.
    static constexpr float kFlashFade_s = 0.6f;
    /// Least seconds between two coughs, so steady burning does not stutter.
    static constexpr float kCoughGap_s = 1.5f;
    /// Pulses per second of the low-air warning.
    static constexpr float kWarningPulse_hz = 1.5f;

    /// The firefighter's levels.
    engine::Ref<GlobalResistance> survival;
    /// The red edge round the view; its alpha is the flash.
    engine::Ref<engine::CanvasGroup> edgeFlash;
    /// The low-air warning; its alpha pulses while shown.
    engine::Ref<engine::CanvasGroup> lowAirWarning;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// The low-air warning and breathing run.
    bool lowAir() const { return lowAir_; }

private:
    void SetLowAir(bool low);

    float lastHealth_ = 1.0f;
    float sinceCough_s_ = kCoughGap_s;
    float warningClock_s_ = 0.0f;
    bool lowAir_ = false;
};

} // namespace game
