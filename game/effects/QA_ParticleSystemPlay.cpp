/*
 * Start prepares the sphere collider and fetches the particle system, both looked up on this
 * object; after that, each entering collider with the player tag calls Play, and other tags are
 * ignored.
 */
#include "game/effects/QA_ParticleSystemPlay.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

void QA_ParticleSystemPlay::Start() {
    particles_ = GetComponent<engine::ParticleSystem>();
    engine::Ref<engine::SphereCollider> sphere = GetComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(triggerRadius);
}

void QA_ParticleSystemPlay::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(playerTag)) {
        particles_->Play();
    }
}

} // namespace game
