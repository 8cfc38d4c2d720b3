/*
 * Start obtains the material, and each Update computes a new glow from the clock and a random wave
 * length, then writes it as emission; without a material Update does nothing.
 */
#include "game/effects/TextFlash.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace game {

void TextFlash::Start() {
    engine::Random::InitState(static_cast<std::uint32_t>(engine::Random::Range(0, 2147483647)));
    engine::Ref<engine::Renderer> target =
        objToFlash ? objToFlash : GetComponentInChildren<engine::Renderer>();
    material_ = target->material();
}

void TextFlash::Update() {
    if (!material_) {
        return;
    }
    // A new length can shift the glow sharply: at time × speed = 5, length 1.0 gives 1.0 but 0.9
    // gives 0.4.
    const float glow = engine::Mathf::PingPong(engine::Time::time() * freqrency,
                                               engine::Random::Range(minEmisson, maxEmisson));
    material_->SetColor("_EmissionColor", baseColor * engine::Mathf::LinearToGammaSpace(glow));
}

} // namespace game
