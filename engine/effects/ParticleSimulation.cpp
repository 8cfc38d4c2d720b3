/*
 * Hooks the world's animation phase and runs two passes over the registered systems: Advance on
 * each, which records hits, then DeliverCollisions on each. Systems register on enable, leave on
 * disable, and read gravity and the collision query from here while they advance.
 */
#include "engine/effects/ParticleSimulation.h"

#include "engine/core/Lifecycle.h"
#include "engine/effects/ParticleCollisionService.h"
#include "engine/effects/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { Tick(); });
}

ParticleSimulation::~ParticleSimulation() {
    // The hook's lambda captures this, so it has to go before the object does.
    world_.RemovePhaseHook(hook_);
}

ParticleSimulation& ParticleSimulation::Get() {
    return World::Current().Service<ParticleSimulation>();
}

const ParticleCollisionQuery& ParticleSimulation::collisionQuery() const {
    // An installed query wins; otherwise the physics is looked up again at each call.
    if (!query_) {
        if (const auto* physics = world_.FindService<ParticleCollisionService>()) {
            return physics->query;
        }
    }
    return query_;
}

void ParticleSimulation::Tick() {
    const float scaled = world_.clock().deltaTime;
    const float unscaled = world_.clock().unscaledDeltaTime;
    systems_.ForEach([&](ParticleSystem& system) {
        Lifecycle::SafeCall(&system, "particle simulation",
                            [&] { system.Advance(system.main.useUnscaledTime ? unscaled : scaled, *this); });
    });
    // Callbacks run once every system has moved, so each sees a finished frame.
    systems_.ForEach([](ParticleSystem& system) { system.DeliverCollisions(); });
}

} // namespace engine
