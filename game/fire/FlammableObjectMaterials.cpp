/*
 * Advances how a burning object looks, covering its materials and its flame lights. SetupShaders
 * prepares the burning materials and UpdateShaders moves them on by one frame; both walk the slots
 * through ForEachBurningMaterial and split on IsCindralMaterial, with other shaders driven by a
 * compatibility record from FlameEngine. Brightness and colours live in the materials themselves,
 * so an update continues from what the last one wrote. UpdateLights works apart from this, judging
 * lights by fire spread, burn time and the put-out area.
 */
#include "game/fire/FlammableObject.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/math/VectorMath.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlameLightFlicker.h"

#include <algorithm>

namespace Cindral {

namespace burnable = engine::burnable_shader;

using engine::Color;
using engine::Material;
using engine::Vector3;

namespace {

constexpr float kMinPutOutRadius = 0.05f;
// Glow a wet burnable surface sinks to while water is on it.
constexpr float kWetBrightness = 0.1f;
// Share of the way a foreign colour moves toward the burnt colour each frame of burn-out.
constexpr float kBurntBlendPerFrame = 0.05f;

float NoiseFactor(float amount, float x) {
    return 1.0f - amount + 2.0f * amount * engine::PerlinNoise(x, 0.0f);
}

std::string ShaderNameOf(const Material& material) {
    return material.shader() ? material.shader()->name() : std::string();
}

} // namespace

template <typename Visit> void FlammableObject::ForEachBurningMaterial(Visit&& visit) {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>()) {
        // Own instances: burning must never reach materials that other objects share.
        const auto materials = renderer->materials();
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            // An empty index list means every slot burns; otherwise only the listed slots do.
            const bool burns = flammableMaterialIndexes.empty() ||
                               std::find(flammableMaterialIndexes.begin(), flammableMaterialIndexes.end(),
                                         static_cast<int>(slot)) != flammableMaterialIndexes.end();
            if (burns && materials[slot]) {
                visit(*materials[slot], *renderer);
            }
        }
    }
}

bool FlammableObject::IsCindralMaterial(const Material& material) const {
    const auto& shader = FlameEngine::instance()->flameableShader;
    // With no flameable shader configured, every material takes the compatibility path.
    return shader && material.shader() == shader;
}

void FlammableObject::SetupShaders() {
    ForEachBurningMaterial([this](Material& material, engine::Renderer&) { SetupMaterial(material); });
}

void FlammableObject::SetupMaterial(Material& material) {
    if (IsCindralMaterial(material)) {
        SetupCindralShader(material);
    } else {
        KeywordsEnableCompatibleShaders(material);
    }
}

void FlammableObject::UpdateShaders() {
    const bool reapplySetup = FlameEngine::instance()->modifyFlamesOnRuntime;
    ForEachBurningMaterial([this, reapplySetup](Material& material, engine::Renderer& renderer) {
        if (IsCindralMaterial(material)) {
            UpdateCindralShader(material, renderer);
        } else {
            UpdateCompatibleShaders(material, renderer);
        }
        if (reapplySetup) {
            SetupMaterial(material);
        }
    });
}

void FlammableObject::SetupCindralShader(Material& material) {
    material.SetVector(burnable::kFireOrigin, engine::Vector4(GetFireOrigin(), 0.0f));
    material.SetFloat(burnable::kVoronoiMove, shaderColorNoiseSpeed * 2.0f);
    material.SetColor(burnable::kFireColor, shaderEmissionColor);
    material.SetFloat(burnable::kFireMaxBrightness, shaderEmissionMultiplier);
    material.SetFloat(burnable::kFireMinBrightness, shaderEmissionMultiplier / 50.0f);
}

void FlammableObject::UpdateCindralShader(Material& material, engine::Renderer& renderer) {
    const float dt = engine::Time::deltaTime();
    material.SetFloat(burnable::kFireSpread, fireSpread);
    material.SetVector(burnable::kFireOrigin, engine::Vector4(GetFireOrigin(), 0.0f));
    // The glow is read back from the material, which is its only store here. Noise applied below
    // is therefore carried into the next frame's step.
    float bright = material.GetFloat(burnable::kFireBright);
    if (onFireTimer >= burnOutStart_s) {
        // Linear fade: with a length of 4 seconds and dt 0.02 the step is 0.005 per frame.
        bright = engine::Mathf::MoveTowards(bright, 0.0f, dt / burnOutLength_s);
        material.SetFloat(burnable::kFireBright, bright);
    } else {
        if (curBackSpreadCoolDown_s <= 0.0f) {
            bright = engine::Mathf::MoveTowards(bright, 1.0f, dt / achieveMaxBrightness_s);
            bright *= NoiseFactor(shaderColorNoise, fireSpread * shaderColorNoiseSpeed);
        } else {
            // While the back-spread cool-down runs, the glow moves at half the heating rate,
            // without noise, and settles at the wet level.
            bright = engine::Mathf::MoveTowards(bright, kWetBrightness, dt * 0.5f / achieveMaxBrightness_s);
        }
        material.SetFloat(burnable::kFireBright, bright);
        // Climbs towards 1 as burn-out nears and then keeps its last value, since the burn-out
        // branch does not write it. With a non-negative timer, a burnOutStart_s of 0 takes that
        // branch, so this never divides by 0.
        material.SetFloat(burnable::kCharredWoodBlend, engine::Mathf::Clamp01(onFireTimer / burnOutStart_s));
    }
    renderer.SetEmissiveColor(shaderEmissionColor * shaderEmissionMultiplier * bright);
}

void FlammableObject::KeywordsEnableCompatibleShaders(Material& material) {
    const auto record = FlameEngine::instance()->FindCompatibleShader(material);
    if (!record) {
        return;
    }
    for (const std::string& keyword : record->onFireStartEnableKeywords) {
        material.EnableKeyword(keyword);
    }
    for (const auto flag : record->onFireStartEnableIlluminationFlag) {
        material.globalIlluminationFlags = flag;
    }
}

// Blends the current colour toward the target, then scales the result by the noise. The return
// value tells the caller whether the property exists and can be read back. An empty name means the
// record names no such colour, so it is skipped without a warning.
bool FlammableObject::DriveCompatibleColor(Material& material, const std::string& property,
                                           const Color& target, float blend, float noiseFactor) {
    if (!material.HasProperty(property)) {
        if (!property.empty()) {
            engine::Log::Warning("Shader " + ShaderNameOf(material) + " does not contain color property: " +
                                 property + " which has been added to ShaderCompabilities");
        }
        return false;
    }
    material.SetColor(property,
                      engine::VectorMath::Lerp(material.GetColor(property), target, blend) * noiseFactor);
    return true;
}

void FlammableObject::UpdateCompatibleShaders(Material& material, engine::Renderer& renderer) {
    const auto record = FlameEngine::instance()->FindCompatibleShader(material);
    if (!record) {
        return;
    }
    const std::string& mainColor = record->ShaderMainColorPropertyName;
    const std::string& emissionColor = record->ShaderEmissionColorPropertyName;
    const float dt = engine::Time::deltaTime();
    // Burn-out closes 5 percent of the colour gap per frame, so about half of it remains after 14
    // frames. Returning at the end of this branch keeps the glow below from pulling against the
    // burnt colour.
    if (onFireTimer > burnOutStart_s) {
        DriveCompatibleColor(material, mainColor, shaderBurntColor, kBurntBlendPerFrame, 1.0f);
        DriveCompatibleColor(material, emissionColor, shaderBurntColor, kBurntBlendPerFrame, 1.0f);
        for (const ShaderProperty& property : record->onBurnoutChangeProperties) {
            property.ApplyTo(material, dt);
        }
        return;
    }
    const Color glow(shaderEmissionColor.r * shaderEmissionMultiplier,
                     shaderEmissionColor.g * shaderEmissionMultiplier,
                     shaderEmissionColor.b * shaderEmissionMultiplier, 1.0f);
    // A share of the remaining gap, not a fixed step: with dt 0.02 and 2 seconds, a frame covers 1
    // percent of what is left, so the approach slows near the glow colour.
    const float blend = dt / achieveMaxBrightness_s;
    const float noise = NoiseFactor(shaderColorNoise, onFireTimer * shaderColorNoiseSpeed);
    DriveCompatibleColor(material, mainColor, glow, blend, noise);
    // The renderer gets the colour after blending and noise, so this must follow the write to the
    // material.
    if (DriveCompatibleColor(material, emissionColor, glow, blend, noise)) {
        renderer.SetEmissiveColor(material.GetColor(emissionColor));
    }
    for (const ShaderProperty& property : record->onFireChangeProperties) {
        property.ApplyTo(material, dt);
    }
}

void FlammableObject::UpdateLights() {
    const Vector3 origin = GetFireOrigin();
    for (std::size_t i = 0; i < flameLights.size();) {
        engine::Light* light = flameLights[i].Get();
        if (!light) {
            // Erasing moves the next light into index i, so i stays put; advancing it would skip
            // that light.
            flameLights.erase(flameLights.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Vector3 position = light->transform()->position();
        // A light 2 m from the origin comes on once fireSpread reaches 2, provided burn-out has
        // not begun and the light lies outside the put-out area. A put-out radius below
        // kMinPutOutRadius counts as no area at all.
        const bool lit = onFireTimer <= burnOutStart_s &&
                         engine::VectorMath::Distance(position, origin) <= fireSpread &&
                         (putOutRadius < kMinPutOutRadius ||
                          engine::VectorMath::Distance(position, putOutAreaCenter) > putOutRadius);
        engine::SceneObject& holder = *light->gameObject();
        if (lit) {
            holder.SetActive(true);
        } else if (holder.activeSelf()) {
            if (auto* flicker = light->GetComponent<FlameLightFlicker>()) {
                flicker->SlowDisable();
            } else {
                holder.SetActive(false);
            }
        }
        ++i;
    }
}

} // namespace Cindral
