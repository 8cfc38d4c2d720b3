#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/Physics.h"
#include "packages/rope/RopeBlueprint.h"
#include "packages/rope/RopeCollisionMaterial.h"
#include "packages/rope/RopeContactSolver.h"
#include "packages/rope/RopeParticles.h"
#include "packages/rope/RopeStretchSolver.h"

#include <memory>
#include <vector>

namespace rope {

/// A simulated rope: the particles of its blueprint, placed from this object's space into the world when
/// assigned and then moved by the RopeSolver above it (gravity, damping, segment lengths, bending limit,
/// collisions with the engine's colliders). RopeAttachments on this object pin groups of particles to
/// transforms. A LineRenderer on this object, if any, follows the particles every frame.
class Rope : public engine::Component {
public:
    /// Friction and stickiness against colliders; null means the defaults of RopeCollisionMaterial.
    std::shared_ptr<RopeCollisionMaterial> collisionMaterial;
    /// Metres the middle of any three neighbouring particles may leave their centroid before the rope
    /// resists bending (see RopeBendSolver).
    float maxBending = 0.05f;
    /// Give under tension: a pull equal to the rope's own weight stretches it by this fraction of its
    /// length (0 = inextensible). Independent of particle count and mass.
    float stretchCompliance = 0.0f;
    /// Share of the particles' velocity lost per second.
    float damping = 0.5f;
    /// Layers of the colliders the rope collides with.
    int collisionLayers = engine::Physics::DefaultRaycastLayers;

    /// Uses `blueprint`'s particles, placed with this object's current pose, at rest. A blueprint that
    /// has not been generated yet gives no particles until its generation completes; so does null.
    /// A later regeneration of the same blueprint replaces the particles the same way.
    void SetBlueprint(std::shared_ptr<RopeBlueprint> blueprint);
    const std::shared_ptr<RopeBlueprint>& blueprint() const { return blueprint_; }

    int particleCount() const { return particles_.count(); }
    /// World position; the origin (and a log line) for an out-of-range index.
    engine::Vector3 GetParticlePosition(int index) const;
    /// Metres per second; zero (and a log line) for an out-of-range index.
    engine::Vector3 GetParticleVelocity(int index) const;
    /// Diameter in metres; 0 (and a log line) for an out-of-range index.
    float GetParticleThickness(int index) const;
    /// Sum of the segment rest lengths, metres.
    float restLength() const;
    /// Current length along the particles, metres.
    float CalculateLength() const;

    void Start() override;
    void LateUpdate() override;

private:
    friend class RopeSolver;

    struct Pin {
        int particle;
        engine::Vector3 from;
        engine::Vector3 to;
    };

    /// One fixed step of `seconds` split into `substeps`, each with `iterations` constraint passes.
    void Simulate(float seconds, int substeps, int iterations, const engine::Vector3& gravity);
    void LoadIfStale();
    void CollectPins();
    engine::Bounds SweptBounds(float seconds, const engine::Vector3& gravity) const;
    void UpdateLine();
    bool CheckIndex(int index) const;

    std::shared_ptr<RopeBlueprint> blueprint_;
    /// Generation of the blueprint the particles came from; 0 before any.
    unsigned loadedGeneration_ = 0;
    RopeParticles particles_;
    std::vector<float> freeInverseMasses_;
    std::vector<float> thicknesses_;
    /// Newtons the rope weighs, the scale of stretchCompliance.
    float weight_ = 0.0f;
    std::vector<Pin> pins_;
    RopeStretchSolver stretch_;
    RopeContactSolver contacts_;
};

} // namespace rope
