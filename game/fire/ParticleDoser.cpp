/*
 * Turns particle collisions into doses: each reported contact point goes to the subclass's Dose.
 */
#include "game/fire/ParticleDoser.h"

#include "engine/core/SceneObject.h"
#include "game/fire/FlammableObject.h"

namespace Cindral {

void ParticleDoser::Start() {
    particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleDoser::OnParticleCollision(engine::SceneObject& other) {
    if (!particleSystem) {
        return;
    }
    const int count = particleSystem->GetCollisionEvents(other, collisionEvents);
    auto* flammable = other.GetComponentInParent<FlammableObject>();
    if (!flammable) {
        return;
    }
    // Bounded by the returned count, not the vector's size, because the buffer is a member reused
    // by every call.
    for (int i = 0; i < count; ++i) {
        Dose(*flammable, collisionEvents[static_cast<std::size_t>(i)].intersection);
    }
}

} // namespace Cindral
