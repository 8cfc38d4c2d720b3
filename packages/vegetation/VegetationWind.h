#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <string_view>

namespace vegetation {

/// The wind that the vegetation shaders sway in, shared by every material as two global shader
/// values: the speed at which the sway noise scrolls across the ground (x, z) and the wind power.
/// A scene holds one of these; it publishes its values when enabled and again every frame, so
/// values changed while running take effect.
class VegetationWind : public engine::Component {
public:
    /// Global vector: the noise scroll speed in its x and y, texture units per second.
    static constexpr std::string_view kNoiseSpeedProperty = "_VegetationWindNoiseSpeed";
    /// Global float: the strength of the sway, 0 for still air.
    static constexpr std::string_view kWindPowerProperty = "_VegetationWindPower";

    engine::Vector2 noiseSpeed{0.0f, 0.0f};
    float windPower = 0.0f;

    /// Writes both values to the shader globals now.
    void Publish() const;

    /// The published noise scroll speed; zero while nothing was published.
    static engine::Vector2 GlobalNoiseSpeed();
    /// The published wind power; zero while nothing was published.
    static float GlobalWindPower();

    void OnEnable() override;
    void Update() override;
};

} // namespace vegetation
