#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Shader.h"
#include "engine/scene/Templates.h"
#include "game/fire/ZEVKShaderCompatibilitySO.h"

#include <memory>
#include <optional>
#include <vector>

namespace Cindral {

class FlameCollisionCallbacks;
class WindRetrieve;

/// Which fire-effect template burning objects copy.
enum class FireVFXVariant { HighQuality = 0, Lightweight = 1, LightweightTextured = 2, Custom = 3 };

/// The scene-wide fire settings: templates of the fire's effects, triggers and sounds, where their
/// copies go, the wind, and how foreign shaders burn. Every fire component reads it through
/// `instance()`. The first engine of a scene wins; a later one removes its own scene object.
class FlameEngine : public engine::Component {
public:
    /// The live engine; empty when none was created or it was destroyed (dereferencing it then
    /// raises the engine's missing-reference error).
    static const engine::Ref<FlameEngine>& instance() { return _instance; }

    /// Parent of every fire-effect copy; scene root when unset.
    engine::Ref<engine::Transform> fireParent;
    /// Parent of every fire-trigger copy; scene root when unset.
    engine::Ref<engine::Transform> triggerParent;
    /// Parent of the live tree copies made from terrain trees; scene root when unset.
    engine::Ref<engine::Transform> runTimeTreeParent;
    /// Fire-effect templates of each variant; each carries a graph exposing the fire properties.
    engine::Template fireBoxTemplate;
    engine::Template fireBoxLWVariantTemplate;
    engine::Template fireBoxLWTexturedVariantTemplate;
    engine::Template fireBoxCustomVariantTemplate;
    /// Carries a FireTrigger.
    engine::Template fireTriggerTemplate;
    /// Looping fire sound (an audio source in its children) for objects that name none.
    engine::Template defaultFireSFX;
    /// Wind source of the fire effects; optional.
    engine::Ref<WindRetrieve> flameWindRetriever;
    /// Our own burnable surface shader; materials drawn with it are driven directly.
    std::shared_ptr<engine::Shader> flameableShader;
    /// Multiplies every object's amount of flame particles.
    float globalFireVFXMultiplier = 1.0f;
    /// Fire-trigger area checks per second.
    float FlameTriggerCollisionCheckFrequency = 5.0f;
    /// Fire triggers drive the on-touch properties of non-flammable materials they overlap.
    bool enableOnTouchChecks = false;
    /// Which fire-effect template burning objects copy.
    FireVFXVariant fireVFXVariant = FireVFXVariant::HighQuality;
    /// Searched in order; the first matching record drives a material.
    std::vector<std::shared_ptr<ZEVKShaderCompatibilitySO>> compatibleShaders;
    /// Re-applies per-object fire constants and material set-up every frame.
    bool modifyFlamesOnRuntime = false;
    /// Every flammable object ignites at start-up.
    bool fireOnStart = false;

    /// The fire-effect template of `fireVFXVariant`; the custom one for any value past 2.
    const engine::Template& GetFireVFX() const;
    /// `compatibleShaders` itself.
    std::vector<std::shared_ptr<ZEVKShaderCompatibilitySO>>& GetCompatibleShaders() {
        return compatibleShaders;
    }
    /// The FlameCollisionCallbacks on this object as found at the first call; the same list after.
    const std::vector<engine::Ref<FlameCollisionCallbacks>>& GetCollisionCallbacks();
    /// The first compatibility record matching `material`, or null.
    std::shared_ptr<ZEVKShaderCompatibilitySO> FindCompatibleShader(const engine::Material& material) const;

    /// Becomes the instance, or removes its own object when another engine is live.
    void Awake() override;
    /// Drops compatibility records that are missing or name a shader this world lacks.
    void Start() override;

private:
    static inline engine::Ref<FlameEngine> _instance;
    std::optional<std::vector<engine::Ref<FlameCollisionCallbacks>>> flameCollisionCallbacks;
};

} // namespace Cindral
