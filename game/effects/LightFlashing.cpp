/*
 * Flickers a light and lets the alpha of a glow material follow it. In smooth mode Update eases
 * the intensity toward a new random target each frame; otherwise Flash jumps to a random value
 * every `time` seconds and Update only carries it over to the tint.
 */
#include "game/effects/LightFlashing.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
constexpr const char* kTint = "_TintColor";
constexpr const char* kFlashOperation = "Flash";
} // namespace

void LightFlashing::Start() {
    mLight = GetComponent<engine::Light>();
    engine::Ref<engine::Renderer> glow = mGlow->GetComponent<engine::Renderer>();
    mMaterial = glow->material();
    authoredTint_ = mMaterial->GetColor(kTint);
    // Flash uses the light unchecked, so it is scheduled only when there is one.
    if (!useSmooth && mLight) {
        RegisterOperation(kFlashOperation, [this] { Flash(); });
        InvokeRepeating(kFlashOperation, time, time);
    }
}

void LightFlashing::Flash() {
    mLight->intensity = engine::Random::Range(min, max);
    // Update rewrites the tint every frame, so by now the material no longer holds the authored colour.
    mColor = authoredTint_;
}

void LightFlashing::Update() {
    if (!mLight) {
        return;
    }
    if (useSmooth) {
        mLight->intensity = engine::Mathf::Lerp(mLight->intensity, engine::Random::Range(min, max),
                                                engine::Time::deltaTime() * smoothTime);
    }
    // Maps `min`..`max` to an alpha of 0.5..1: with a range of 1 to 3, intensity 2 gives 0.75.
    const float alpha = (mLight->intensity - min) / (max - min) * 0.5f + 0.5f;
    mMaterial->SetColor(kTint, engine::Color(mColor.r, mColor.g, mColor.b, alpha));
}

} // namespace game
