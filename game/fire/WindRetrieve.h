#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Types.h"

#include <vector>

namespace Cindral {

/// The scene's wind as one velocity for the fire effects. With a wind zone in the scene and a
/// particle system on this object, a single immortal probe particle is pushed by the wind and
/// reset every frame, so its velocity is the wind's push over the last frame. Otherwise the
/// vegetation shaders' global wind stands in, blowing against their noise scroll, horizontally.
class WindRetrieve : public engine::Component {
public:
    /// True while the fire effects should take their wind from here.
    bool OnUse() const { return onUse; }
    /// The current wind in metres per second; (0, 0, 0) until the first frame has run.
    engine::Vector3 GetCurrentWindVelocity() const { return currentWindVelocity; }

    /// Lets a scene switch this wind source off for the fire effects (they then read none).
    void SetOnUse(bool value) { onUse = value; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> particlesSystem;
    std::vector<engine::ParticleSystem::Particle> particles;
    engine::Vector3 currentWindVelocity{0.0f, 0.0f, 0.0f};
    bool useShaderWind = false;
    bool onUse = true;
};

} // namespace Cindral
