/*
 * Reads the exposed properties of a fire effect into plain values and answers geometric questions
 * about them. IsFire tells whether an effect has the box that Read takes for granted, so it
 * belongs before Read. The values are a snapshot: BoxPoint and Burns work on the copied numbers
 * and do not go back to the effect.
 */
#include "engine/render/FireEffectParams.h"

#include "engine/effects/VisualEffect.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/FirePropertyNames.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

Color ToColor(const Vector4& value) {
    return {value.x, value.y, value.z, value.w};
}

} // namespace

bool FireEffectParams::IsFire(const VisualEffect& effect) {
    return effect.HasVector3(fire_effect::kBoxCenter) && effect.HasVector3(fire_effect::kBoxSize);
}

FireEffectParams FireEffectParams::Read(const VisualEffect& effect) {
    FireEffectParams params;
    params.boxCenter = effect.GetVector3(fire_effect::kBoxCenter);
    // A box given with negative sizes covers the same space as its positive twin.
    params.boxSize = glm::abs(effect.GetVector3(fire_effect::kBoxSize));
    if (effect.HasVector3(fire_effect::kRotation)) {
        params.rotationDegrees = effect.GetVector3(fire_effect::kRotation);
    }
    // Centre and radius go together: the radius alone decides whether the sphere is read, and
    // without it the default radius of 1e30 takes in any realistic point.
    if (effect.HasFloat(fire_effect::kSpreadRadius)) {
        params.spreadRadius = effect.GetFloat(fire_effect::kSpreadRadius);
        params.spreadCenter = effect.GetVector3(fire_effect::kSpreadCenter);
    }
    if (effect.HasFloat(fire_effect::kPutOutAreaRadius)) {
        params.putOutRadius = effect.GetFloat(fire_effect::kPutOutAreaRadius);
        params.putOutCenter = effect.GetVector3(fire_effect::kPutOutAreaCenter);
    }
    params.steamPosition = effect.GetVector3(fire_effect::kSteamPos);
    // Counts repeats, so two steam events in one frame give two bursts.
    for (const std::string& event : effect.eventsThisFrame()) {
        params.steamBursts += event == fire_effect::kSteamBurst ? 1 : 0;
    }
    params.wind = effect.GetVector3(fire_effect::kWindForce);
    // Writes only when the graph exposes the name, which is how the struct's defaults survive.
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
    readFloat(fire_effect::kBurnOutMultiplier, params.burnOut);
    readFloat(fire_effect::kFireStrength, params.strength);
    readFloat(fire_effect::kFireParticleMultiplier, params.particleMultiplier);
    readFloat(fire_effect::kFlameLength, params.flameLength);
    readFloat(fire_effect::kFlameSpeed, params.flameSpeed);
    readFloat(fire_effect::kFlameLiveliness, params.flameLiveliness);
    readFloat(fire_effect::kWindMultiplier, params.windMultiplier);
    readColor(fire_effect::kFlameColor, params.flameColor);
    readFloat(fire_effect::kFlameColorBlend, params.flameColorBlend);
    readColor(fire_effect::kSmokeColor, params.smokeColor);
    readFloat(fire_effect::kSmokeAlpha, params.smokeAlpha);
    readFloat(fire_effect::kSmokeVFXMultiplier, params.smokeMultiplier);
    // Limits come after the reads so that they hold for the graph's values too: a strength of 1.4
    // becomes 1 and a negative particle multiplier becomes 0.
    params.burnOut = std::clamp(params.burnOut, 0.0f, 1.0f);
    params.strength = std::clamp(params.strength, 0.0f, 1.0f);
    params.particleMultiplier = std::max(params.particleMultiplier, 0.0f);
    return params;
}

// Scales, then rotates, then moves. Without rotation, a box of size (2, 1, 4) at (10, 0, 0) takes
// (0.5, 0, -0.5) to (11, 0, -2).
Vector3 FireEffectParams::BoxPoint(const Vector3& unitPoint) const {
    return boxCenter + QuaternionMath::Euler(rotationDegrees) * (unitPoint * boxSize);
}

// Points exactly on either sphere still burn. A put-out radius of 0 or less skips the second test.
bool FireEffectParams::Burns(const Vector3& point) const {
    if (glm::distance(point, spreadCenter) > spreadRadius) {
        return false;
    }
    return putOutRadius <= 0.0f || glm::distance(point, putOutCenter) >= putOutRadius;
}

} // namespace engine
