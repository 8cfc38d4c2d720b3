#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/math/Types.h"

namespace engine {

class ParticleSystem;

/// Moves every enabled particle system of a world once a frame, in the animation phase, and delivers
/// their collision callbacks. Holds what the systems share: gravity and the collision query.
class ParticleSimulation : public WorldService {
public:
    explicit ParticleSimulation(World& world);
    ~ParticleSimulation() override;

    static ParticleSimulation& Get();

    /// Acceleration that gravityModifier 1 gives, metres per second squared.
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    /// Installs the query particles collide through; an empty one turns collisions off.
    void SetCollisionQuery(ParticleCollisionQuery query) { query_ = std::move(query); }
    const ParticleCollisionQuery& collisionQuery() const { return query_; }

    ComponentRegistry<ParticleSystem>& systems() { return systems_; }

private:
    void Tick();

    World& world_;
    World::HookId hook_;
    ParticleCollisionQuery query_;
    ComponentRegistry<ParticleSystem> systems_;
};

} // namespace engine
