/*
 * Builds a fire effect asset out of one table that pairs each exposed property name with its
 * default value. The names come from the shared fire_effect constants, so code that sets a
 * property through the same constant reaches the entry declared here.
 */
#include "engine/render/StandardEffects.h"

#include "engine/effects/VisualEffectAsset.h"
#include "engine/render/FirePropertyNames.h"

#include <vector>

namespace engine {

// No result is cached: two calls give two independent assets, so a caller that wants sharing must
// keep the returned pointer.
std::shared_ptr<VisualEffectAsset> StandardEffects::Fire() {
    using Property = VisualEffectAsset::Property;
    // The 1-unit box around the origin reaches about 0.87 from its centre, far inside the spread
    // radius of 10000, so by default the spread leaves no part of it out.
    const std::vector<Property> properties{
        {fire_effect::kSpreadCenter, Vector3(0.0f)},
        {fire_effect::kSpreadRadius, 10000.0f},
        {fire_effect::kBoxSize, Vector3(1.0f)},
        {fire_effect::kBoxCenter, Vector3(0.0f)},
        {fire_effect::kRotation, Vector3(0.0f)},
        {fire_effect::kPutOutAreaRadius, 0.0f},
        {fire_effect::kPutOutAreaCenter, Vector3(0.0f)},
        {fire_effect::kSteamPos, Vector3(0.0f)},
        {fire_effect::kWindForce, Vector3(0.0f)},
        {fire_effect::kBurnOutMultiplier, 1.0f},
        {fire_effect::kFireStrength, 1.0f},
        {fire_effect::kFireParticleMultiplier, 1.0f},
        {fire_effect::kFlameLength, 0.5f},
        {fire_effect::kFlameSpeed, 1.0f},
        {fire_effect::kFlameLiveliness, 1.0f},
        {fire_effect::kWindMultiplier, 1.0f},
        {fire_effect::kFlameLivelinessSpeed, 1.0f},
        {fire_effect::kSizeChangeRange, Vector2(0.8f, 1.2f)},
        {fire_effect::kBurstDelayRange, Vector2(0.5f, 2.0f)},
        {fire_effect::kFlameColor, Vector4(1.5f, 1.32f, 0.0f, 1.0f)},
        {fire_effect::kFlameColorBlend, 0.2f},
        {fire_effect::kSmokeColor, Vector4(1.55f, 0.45f, 0.39f, 1.0f)},
        {fire_effect::kSmokeAlpha, 0.01f},
        {fire_effect::kSmokeVFXMultiplier, 0.5f},
    };
    return std::make_shared<VisualEffectAsset>("Fire", properties);
}

} // namespace engine
