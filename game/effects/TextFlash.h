#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <memory>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace game {

/// Makes a renderer's emission flicker: every frame the glow ping-pongs over a length drawn anew.
class TextFlash : public engine::Component {
public:
    /// The renderer whose glow flickers; the first renderer in the children when unset.
    engine::Ref<engine::Renderer> objToFlash;
    engine::Color baseColor = engine::Color::White();
    float minEmisson = 0.1f;
    float maxEmisson = 1.1f;
    /// Ping-pong speed of the glow.
    float freqrency = 0.5f;

    /// Reseeds the random stream and takes the renderer's own material instance.
    void Start() override;
    /// Writes "_EmissionColor" of the material instance.
    void Update() override;

private:
    std::shared_ptr<engine::Material> material_;
};

} // namespace game
