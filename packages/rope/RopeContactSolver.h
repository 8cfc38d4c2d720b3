#pragma once

#include "engine/math/Bounds.h"
#include "packages/rope/RopeCollisionMaterial.h"
#include "packages/rope/RopeParticles.h"

#include <vector>

namespace engine {
class Collider;
}

namespace rope {

/// Keeps rope particles out of the engine's colliders (triggers excluded). Once per fixed step it asks
/// the physics world which colliders lie near the rope; every substep it takes, for each particle, the
/// surface plane of each nearby collider seen from where the particle started the substep, so a fast
/// particle meets the surface instead of tunnelling through it. The colliders are only held within one
/// fixed step.
class RopeContactSolver {
public:
    /// Collects the non-trigger colliders on `layerMask` that touch `region` (world space).
    void Gather(const engine::Bounds& region, int layerMask);
    /// Builds this substep's contacts from the particles' previous and predicted positions.
    void BeginSubstep(const RopeParticles& particles);
    /// Pushes every particle that sinks into a contact plane back onto it.
    void Solve(RopeParticles& particles);
    /// Once per substep after the last Solve: Coulomb friction against the motion along each surface,
    /// and stickiness against touching particles leaving it.
    void ApplySurface(RopeParticles& particles, const RopeCollisionMaterial& material);
    /// Forgets the gathered colliders, which are only valid within the fixed step that gathered them.
    void Clear();

private:
    struct Candidate {
        engine::Collider* collider;
        engine::Bounds bounds;
    };
    struct Contact {
        int particle;
        engine::Vector3 point;
        engine::Vector3 normal;
        /// The particle rested on the surface when the substep began.
        bool touching;
        /// Total distance the plane pushed the particle out this substep.
        float push;
    };

    std::vector<Candidate> candidates_;
    std::vector<Contact> contacts_;
};

} // namespace rope
