/*
 * Sets a light's intensity each frame as a slow envelope times Perlin noise. Awake must store the
 * authored intensity before OnEnable zeroes the light. The envelope climbs with elapsed time until
 * disableSlowly is set, then falls from whatever level it had reached.
 */
#include "game/fire/FlameLightFlicker.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"

#include <algorithm>

namespace Cindral {

namespace {

// A fading light this dim is switched off.
constexpr float kDarkIntensity = 0.01f;

} // namespace

void FlameLightFlicker::Awake() {
    flickerLight = GetComponent<engine::Light>();
    originalIntensity = flickerLight->intensity;
}

void FlameLightFlicker::OnEnable() {
    flickerLight->intensity = 0.0f;
}

void FlameLightFlicker::Update() {
    const float dt = engine::Time::deltaTime();
    enabledTime += dt;
    // With a multiplier of 0.3, noise of 0, 0.5 and 1 gives factors of 0.7, 1 and 1.3.
    const float flicker = 1.0f - flickerMultiplier +
                          2.0f * flickerMultiplier * engine::PerlinNoise(enabledTime * flickerSpeed, 0.0f);
    if (!disableSlowly) {
        currentIntensityWithoutNoise =
            originalIntensity * std::min(1.0f, enabledTime / achieveMaxIntensityTime);
        flickerLight->intensity = currentIntensityWithoutNoise * flicker;
        return;
    }
    // With a time of 2 the envelope loses 0.5 per second, so fading from 3 takes about six
    // seconds.
    currentIntensityWithoutNoise =
        engine::Mathf::MoveTowards(currentIntensityWithoutNoise, 0.0f, dt / achieveMaxIntensityTime);
    flickerLight->intensity = currentIntensityWithoutNoise * flicker;
    if (flickerLight->intensity <= kDarkIntensity) {
        gameObject()->SetActive(false);
    }
}

} // namespace Cindral
