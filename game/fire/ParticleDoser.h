#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Types.h"

#include <vector>

namespace Cindral {

class FlammableObject;

/// What the particle igniter and the particle extinguisher share: sits on a particle system whose
/// particles report collisions and gives a flammable object they hit one dose per particle that
/// touched it this frame. The two differ only in the dose.
class ParticleDoser : public engine::Component {
public:
    void Start() override;
    /// One dose per collision event of this object's particle system on `other`.
    void OnParticleCollision(engine::SceneObject& other) override;

protected:
    /// One dose for `target` at the world point a particle touched it.
    virtual void Dose(FlammableObject& target, const engine::Vector3& point) = 0;

private:
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
};

} // namespace Cindral
