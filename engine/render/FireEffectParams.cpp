#include "engine/render/FireEffectParams.h"

#include "engine/effects/VisualEffect.h"
#include "engine/math/QuaternionMath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

Color ToColor(const Vector4& value) {
    return {value.x, value.y, value.z, value.w};
}

} // namespace

bool FireEffectParams::IsFire(const VisualEffect& effect) {
    return effect.HasVector3("Box_center") && effect.HasVector3("Box_size");
}

FireEffectParams FireEffectParams::Read(const VisualEffect& effect) {
    FireEffectParams params;
    params.boxCenter = effect.GetVector3("Box_center");
    params.boxSize = glm::abs(effect.GetVector3("Box_size"));
    if (effect.HasVector3("Rotation")) {
        params.rotationDegrees = effect.GetVector3("Rotation");
    }
    if (effect.HasFloat("Spread_radius")) {
        params.spreadRadius = effect.GetFloat("Spread_radius");
        params.spreadCenter = effect.GetVector3("Spread_center");
    }
    if (effect.HasFloat("PutOutArea_radius")) {
        params.putOutRadius = effect.GetFloat("PutOutArea_radius");
        params.putOutCenter = effect.GetVector3("PutOutArea_center");
    }
    params.steamPosition = effect.GetVector3("SteamPos");
    for (const std::string& event : effect.eventsThisFrame()) {
        params.steamBursts += event == "SteamBurst" ? 1 : 0;
    }
    params.wind = effect.GetVector3("WindForce");
    auto readFloat = [&](const char* name, float& into) {
        if (effect.HasFloat(name)) {
            into = effect.GetFloat(name);
        }
    };
    auto readColor = [&](const char* name, Color& into) {
        if (effect.HasVector4(name)) {
            into = ToColor(effect.GetVector4(name));
        }
    };
    readFloat("BurnOutMultiplier", params.burnOut);
    readFloat("FireStrength", params.strength);
    readFloat("FireParticleMultiplier", params.particleMultiplier);
    readFloat("FlameLength", params.flameLength);
    readFloat("FlameSpeed", params.flameSpeed);
    readFloat("FlameLiveliness", params.flameLiveliness);
    readFloat("WindMultiplier", params.windMultiplier);
    readColor("FlameColor", params.flameColor);
    readFloat("FlameColorBlend", params.flameColorBlend);
    readColor("SmokeColor", params.smokeColor);
    readFloat("SmokeAlpha", params.smokeAlpha);
    readFloat("SmokeVFXMultiplier", params.smokeMultiplier);
    params.burnOut = std::clamp(params.burnOut, 0.0f, 1.0f);
    params.strength = std::clamp(params.strength, 0.0f, 1.0f);
    params.particleMultiplier = std::max(params.particleMultiplier, 0.0f);
    return params;
}

Vector3 FireEffectParams::BoxPoint(const Vector3& unitPoint) const {
    return boxCenter + QuaternionMath::Euler(rotationDegrees) * (unitPoint * boxSize);
}

bool FireEffectParams::Burns(const Vector3& point) const {
    if (glm::distance(point, spreadCenter) > spreadRadius) {
        return false;
    }
    return putOutRadius <= 0.0f || glm::distance(point, putOutCenter) >= putOutRadius;
}

} // namespace engine
