#pragma once

#include "engine/core/World.h"
#include "engine/effects/ParticleCollisionEvent.h"

namespace engine {

/// Where a world's physics offers particles its collision query. The physics world fills it while
/// it exists and empties it when it goes, so particle systems collide with real colliders without
/// the particle code knowing the physics engine.
class ParticleCollisionService : public WorldService {
public:
    explicit ParticleCollisionService(World&) {}

    /// The query physics answers; empty while the world has no physics.
    ParticleCollisionQuery query;
};

} // namespace engine
