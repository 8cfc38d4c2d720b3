#include "engine/render/StandardEffects.h"

#include "engine/effects/VisualEffectAsset.h"

#include <vector>

namespace engine {

std::shared_ptr<VisualEffectAsset> StandardEffects::Fire() {
    using Property = VisualEffectAsset::Property;
    const std::vector<Property> properties{
        {"Spread_center", Vector3(0.0f)},
        {"Spread_radius", 10000.0f},
        {"Box_size", Vector3(1.0f)},
        {"Box_center", Vector3(0.0f)},
        {"Rotation", Vector3(0.0f)},
        {"PutOutArea_radius", 0.0f},
        {"PutOutArea_center", Vector3(0.0f)},
        {"SteamPos", Vector3(0.0f)},
        {"WindForce", Vector3(0.0f)},
        {"BurnOutMultiplier", 1.0f},
        {"FireStrength", 1.0f},
        {"FireParticleMultiplier", 1.0f},
        {"FlameLength", 0.5f},
        {"FlameSpeed", 1.0f},
        {"FlameLiveliness", 1.0f},
        {"WindMultiplier", 1.0f},
        {"FlameLivelinessSpeed", 1.0f},
        {"SizeChangeRange", Vector2(0.8f, 1.2f)},
        {"BurstDelayRange", Vector2(0.5f, 2.0f)},
        {"FlameColor", Vector4(1.5f, 1.32f, 0.0f, 1.0f)},
        {"FlameColorBlend", 0.2f},
        {"SmokeColor", Vector4(1.55f, 0.45f, 0.39f, 1.0f)},
        {"SmokeAlpha", 0.01f},
        {"SmokeVFXMultiplier", 0.5f},
    };
    return std::make_shared<VisualEffectAsset>("Fire", properties);
}

} // namespace engine
