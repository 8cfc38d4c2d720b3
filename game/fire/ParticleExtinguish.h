#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/effects/ParticleSystem.h"

#include <vector>

namespace Cindral {

/// Water particles: sits on a particle system whose particles report collisions and gives a
/// flammable object it hits one small water dose per particle that touched it this frame.
class ParticleExtinguish : public engine::Component {
public:
    /// Start radius of each water dose, metres.
    float particleExtinquishRadius = 0.1f;
    /// Radius increment of each water dose, metres.
    float incrementalPower = 0.0005f;

    void Start() override;
    /// One dose per collision event of this object's particle system on `other`.
    void OnParticleCollision(engine::SceneObject& other) override;

private:
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
};

} // namespace Cindral
