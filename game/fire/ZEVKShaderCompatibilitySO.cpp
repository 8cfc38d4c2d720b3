/*
 * Steps a foreign shader's float properties toward their targets and decides which materials a
 * compatibility record applies to.
 */
#include "game/fire/ZEVKShaderCompatibilitySO.h"

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace Cindral {

void ShaderProperty::ApplyTo(engine::Material& material, float deltaTime) const {
    if (!material.HasProperty(name)) {
        return;
    }
    // From 0 toward 1 at speed 2, a 0.1 s frame writes 0.2.
    material.SetFloat(
        name, engine::Mathf::MoveTowards(material.GetFloat(name), targetValue, deltaTime * speedMultiplier));
}

bool ZEVKShaderCompatibilitySO::Matches(const engine::Material& material) const {
    if (!ShaderCheckProperty.empty()) {
        // A configured property decides alone; the shader name is not tried if it is missing.
        return material.HasProperty(ShaderCheckProperty);
    }
    return material.shader() && material.shader()->name() == ShaderName;
}

} // namespace Cindral
