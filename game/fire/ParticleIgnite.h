#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/effects/ParticleSystem.h"

#include <vector>

namespace Cindral {

/// Burning particles (sparks, a flamethrower): sits on a particle system whose particles report
/// collisions and gives a flammable object it hits one ignition dose per particle that touched it
/// this frame.
class ParticleIgnite : public engine::Component {
public:
    /// Ignition power of each dose.
    float IgnitePowerMultiplier = 5.0f;

    void Start() override;
    /// One dose per collision event of this object's particle system on `other`.
    void OnParticleCollision(engine::SceneObject& other) override;

private:
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
};

} // namespace Cindral
