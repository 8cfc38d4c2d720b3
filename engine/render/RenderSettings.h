#pragma once

#include "engine/core/World.h"
#include "engine/math/Types.h"

namespace engine {

/// Scene-wide lighting and atmosphere of the current world: the ambient light that fills shadows and
/// the distance fog that hides where the city ends. Content sets these per scene.
class RenderSettings : public WorldService {
public:
    explicit RenderSettings(World&) {}

    static RenderSettings& Get();

    /// Ambient light from above and from below; surfaces blend the two by how they face.
    Color ambientSkyColor{0.38f, 0.42f, 0.50f, 1.0f};
    Color ambientGroundColor{0.22f, 0.20f, 0.18f, 1.0f};
    float ambientIntensity = 1.0f;

    bool fog = true;
    Color fogColor{0.60f, 0.66f, 0.74f, 1.0f};
    /// Exponential-squared density per metre: 0.006 leaves about half the colour at 140 m.
    float fogDensity = 0.006f;
};

} // namespace engine
