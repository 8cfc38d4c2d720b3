#pragma once

#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace Cindral {

/// One float property of a foreign shader that burning moves toward a target.
struct ShaderProperty {
    std::string name;
    float targetValue = 0.0f;
    /// Property units per second.
    float speedMultiplier = 1.0f;

    /// Steps the material's value toward `targetValue` by at most deltaTime × `speedMultiplier`,
    /// stopping exactly at the target; a material without the property is left alone.
    void ApplyTo(engine::Material& material, float deltaTime) const;
};

/// How materials drawn with a shader other than our burnable one are driven while they burn.
/// Authored once per supported shader and only read while the game runs.
class ZEVKShaderCompatibilitySO {
public:
    /// A material property whose presence identifies the shader.
    std::string ShaderCheckProperty;
    /// Identifies the shader by name, used only when `ShaderCheckProperty` is empty.
    std::string ShaderName;
    std::string ShaderMainColorPropertyName = "_MainColor";
    std::string ShaderEmissionColorPropertyName;
    /// Keywords switched on when the object ignites.
    std::vector<std::string> onFireStartEnableKeywords;
    /// Assigned in turn at ignition; the last one is what remains.
    std::vector<engine::MaterialGlobalIlluminationFlags> onFireStartEnableIlluminationFlag;
    std::vector<ShaderProperty> onFireChangeProperties;
    std::vector<ShaderProperty> onBurnoutChangeProperties;
    /// Driven on non-flammable objects that a fire trigger touches.
    std::vector<ShaderProperty> onTouchChangeProperties;

    /// True when the material has `ShaderCheckProperty`, or, with that name empty, when its shader
    /// is called `ShaderName`.
    bool Matches(const engine::Material& material) const;
};

} // namespace Cindral
