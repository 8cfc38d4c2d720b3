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

    /// Installs a query particles collide through in place of the world's physics; an empty one
    /// hands collisions back to the physics.
    void SetCollisionQuery(ParticleCollisionQuery query) { query_ = std::move(query); }
    /// The installed query, else the one the world's physics offers; empty when there is neither.
    const ParticleCollisionQuery& collisionQuery() const;

    ComponentRegistry<ParticleSystem>& systems() { return systems_; }

private:
    void Tick();

    World& world_;
    World::HookId hook_;
    ParticleCollisionQuery query_;
    ComponentRegistry<ParticleSystem> systems_;
};

} // namespace engine
