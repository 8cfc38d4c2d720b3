/*
 * Claims the shared engine instance on waking, prunes the shader records at start, and answers
 * lookups for the fire components. Record order is priority, since the first match wins.
 */
#include "game/fire/FlameEngine.h"

#include "engine/core/World.h"
#include "game/fire/FlameCollisionCallbacks.h"

namespace Cindral {

const engine::Template& FlameEngine::GetFireVFX() const {
    switch (fireVFXVariant) {
    case FireVFXVariant::HighQuality:
        return fireBoxTemplate;
    case FireVFXVariant::Lightweight:
        return fireBoxLWVariantTemplate;
    case FireVFXVariant::LightweightTextured:
        return fireBoxLWTexturedVariantTemplate;
    default:
        return fireBoxCustomVariantTemplate;
    }
}

const std::vector<engine::Ref<FlameCollisionCallbacks>>& FlameEngine::GetCollisionCallbacks() {
    // An empty result is kept as well, because the optional is then set. Callback components added
    // after the first call are not picked up.
    if (!flameCollisionCallbacks) {
        auto& found = flameCollisionCallbacks.emplace();
        for (FlameCollisionCallbacks* callbacks : GetComponents<FlameCollisionCallbacks>()) {
            found.emplace_back(callbacks);
        }
    }
    return *flameCollisionCallbacks;
}

std::shared_ptr<ZEVKShaderCompatibilitySO>
FlameEngine::FindCompatibleShader(const engine::Material& material) const {
    for (const auto& record : compatibleShaders) {
        // A lookup made before Start has pruned the list can still meet empty records.
        if (record && record->Matches(material)) {
            return record;
        }
    }
    return nullptr;
}

void FlameEngine::Awake() {
    // A destroyed engine leaves the reference empty, so a later one can take its place.
    if (_instance && _instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void FlameEngine::Start() {
    // Records naming a shader this build does not have can never match; records that identify
    // their shader by a property alone always stay.
    for (std::size_t i = 0; i < compatibleShaders.size();) {
        const auto& record = compatibleShaders[i];
        if (!record || (!record->ShaderName.empty() && !engine::Shader::Find(record->ShaderName))) {
            // The next record slides into this index, so it must not advance here.
            compatibleShaders.erase(compatibleShaders.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace Cindral
