/*
 * Turns particle collisions into ignition doses at the points of contact. The particle system is
 * looked up once in Start, and collisions do nothing without it.
 */
#include "game/fire/ParticleIgnite.h"

#include "engine/core/SceneObject.h"
#include "game/fire/FlammableObject.h"

namespace Cindral {

void ParticleIgnite::Start() {
    particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleIgnite::OnParticleCollision(engine::SceneObject& other) {
    if (!particleSystem) {
        return;
    }
    const int count = particleSystem->GetCollisionEvents(other, collisionEvents);
    // Searching the parents lets a hit on a child collider ignite the object that owns it.
    auto* flammable = other.GetComponentInParent<FlammableObject>();
    if (!flammable) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        flammable->TryToSetOnFire(collisionEvents[static_cast<std::size_t>(i)].intersection,
                                  IgnitePowerMultiplier);
    }
}

} // namespace Cindral
