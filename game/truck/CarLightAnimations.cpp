/*
 * Flashes the truck's lights by swapping the emission texture on the material of `lights` from a
 * coroutine. AnimateLights replaces the running coroutine, so two never step `index` at once, and
 * the flag it sets first decides whether the new one loops or ends at its first check.
 */
#include "game/truck/CarLightAnimations.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

namespace {
constexpr const char* kEmissionKeyword = "_EMISSION";
constexpr const char* kEmissionMap = "_EmissionMap";
} // namespace

void CarLightAnimations::AnimateLights(bool state) {
    animateLights = state;
    if (running_) {
        StopCoroutine(running_);
        running_ = {};
    }
    running_ = StartCoroutine(LightAnimation(speed));
    if (!state) {
        lights->material()->DisableKeyword(kEmissionKeyword);
    }
}

engine::Routine CarLightAnimations::LightAnimation(float delay) {
    while (animateLights) {
        if (emissionLights.empty()) {
            engine::Log::Warning("{}: no emission textures to flash", Describe());
            co_return;
        }
        if (index < 0 || index >= static_cast<int>(emissionLights.size())) {
            index = 0;
        }
        const std::shared_ptr<engine::Material> material = lights->material();
        material->EnableKeyword(kEmissionKeyword);
        material->SetTexture(kEmissionMap, emissionLights[static_cast<std::size_t>(index)]);
        co_await engine::WaitForSeconds(delay);
        // Steps only after the wait, so a stop during a frame resumes on that same frame; with 3
        // textures, index 2 goes to 0.
        index = index + 1 >= static_cast<int>(emissionLights.size()) ? 0 : index + 1;
    }
}

} // namespace game
