#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <memory>

namespace engine {
class Light;
class Material;
class SceneObject;
} // namespace engine

namespace game {

/// Flickers the light of its object between `min` and `max` intensity, in jumps every `time` seconds or
/// smoothly, and fades a glow sprite's tint alpha with the intensity.
class LightFlashing : public engine::Component {
public:
    /// Seconds between intensity jumps.
    float time = 0.2f;
    float min = 0.5f;
    /// Must exceed `min`: the glow alpha divides by the span.
    float max = 5.0f;
    bool useSmooth = false;
    /// How fast the smooth mode chases each new random intensity.
    float smoothTime = 10.0f;
    /// The glow sprite; its renderer's material instance carries "_TintColor".
    engine::Ref<engine::SceneObject> mGlow;

    /// Remembers the glow's authored tint and starts the repeating jumps unless `useSmooth`.
    void Start() override;
    /// Smooths the intensity (smooth mode) and writes the glow tint; idle without a light.
    void Update() override;

private:
    void Flash();

    engine::Color mColor = engine::Color::Clear();
    engine::Color authoredTint_ = engine::Color::Clear();
    engine::Ref<engine::Light> mLight;
    std::shared_ptr<engine::Material> mMaterial;
};

} // namespace game
