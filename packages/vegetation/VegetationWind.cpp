/*
 * Copies the component's fields into shader globals on enabling and again each frame. The static
 * readers take their values from those globals, not from a component, so an edited field shows up
 * there only after the next publish.
 */
#include "packages/vegetation/VegetationWind.h"

#include "engine/render/Shader.h"

namespace vegetation {

void VegetationWind::Publish() const {
    engine::Shader::SetGlobalVector(kNoiseSpeedProperty,
                                    engine::Vector4(noiseSpeed.x, noiseSpeed.y, 0.0f, 0.0f));
    engine::Shader::SetGlobalFloat(kWindPowerProperty, windPower);
}

engine::Vector2 VegetationWind::GlobalNoiseSpeed() {
    const engine::Vector4 speed = engine::Shader::GetGlobalVector(kNoiseSpeedProperty);
    return {speed.x, speed.y};
}

float VegetationWind::GlobalWindPower() {
    return engine::Shader::GetGlobalFloat(kWindPowerProperty);
}

void VegetationWind::OnEnable() {
    Publish();
}

void VegetationWind::Update() {
    Publish();
}

} // namespace vegetation
