#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace Cindral {

/// Flickers a flame light: it rises to its authored intensity over `achieveMaxIntensityTime` and,
/// once told to go, fades by 1 / `achieveMaxIntensityTime` intensity units per second, then switches
/// its object off.
class FlameLightFlicker : public engine::Component {
public:
    /// Depth of the flicker as a fraction of the intensity.
    float flickerMultiplier = 0.3f;
    /// Speed of the flicker noise.
    float flickerSpeed = 5.0f;
    /// Seconds to full intensity; the fade-out loses 1 / this intensity units per second.
    float achieveMaxIntensityTime = 2.0f;

    /// Starts the fade-out; it never stops again.
    void SlowDisable() { disableSlowly = true; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::Light> flickerLight;
    float originalIntensity = 0.0f;
    float currentIntensityWithoutNoise = 0.0f;
    bool disableSlowly = false;
    float enabledTime = 0.0f;
};

} // namespace Cindral
