#pragma once

#include "engine/routines/Routine.h"
#include "packages/rope/RopeBlueprintParticle.h"
#include "packages/rope/RopeParticleGroup.h"
#include "packages/rope/RopePath.h"

#include <memory>
#include <vector>

namespace rope {

/// A shared rope asset: the path it is authored as and the particles generated from it. Hold it in a
/// std::shared_ptr (generation keeps it alive through that). Particles are spaced along the path every
/// thickness / resolution metres (resolution 1: neighbours touch; 0.5: one diameter of gap), every
/// control point gets a particle of its own, and each control point names a group holding that particle.
class RopeBlueprint : public std::enable_shared_from_this<RopeBlueprint> {
public:
    RopeBlueprint();
    RopeBlueprint(const RopeBlueprint&) = delete;
    RopeBlueprint& operator=(const RopeBlueprint&) = delete;

    /// Particles per thickness of path; read when generation starts. Values below 0.01 count as 0.01.
    float resolution = 1.0f;
    RopePath path;

    /// Builds the particles from the path over several frames (never fewer than two); await it from a
    /// routine. The result replaces the previous one only when complete; starting again abandons a
    /// generation in progress. A path with fewer than two points is logged and leaves the blueprint not
    /// generated. Empty (and logged) when the blueprint is not held by a std::shared_ptr.
    engine::Routine Generate();
    /// True from a completed generation until a later flushed path edit or generation start.
    bool isGenerated() const { return isGenerated_; }
    /// Counts completed generations, so users of the particles can tell theirs are stale.
    unsigned generation() const { return generation_; }

    /// The generated particles in the rope object's local space.
    const std::vector<RopeBlueprintParticle>& particles() const { return particles_; }
    /// Rest length of each segment between consecutive particles (one fewer than particles).
    const std::vector<float>& restLengths() const { return restLengths_; }
    /// Sum of the segment rest lengths, metres.
    float restLength() const;

    /// One group per control point of the last generation, in path order. Group objects are kept across
    /// generations (by index), so attachments holding one follow a regenerated rope.
    const std::vector<std::shared_ptr<RopeParticleGroup>>& groups() const { return groups_; }
    /// The group at `index`, or null (logged) when there is none.
    std::shared_ptr<RopeParticleGroup> GetGroup(int index) const;

private:
    static engine::Routine Build(std::shared_ptr<RopeBlueprint> self);

    std::vector<RopeBlueprintParticle> particles_;
    std::vector<float> restLengths_;
    std::vector<std::shared_ptr<RopeParticleGroup>> groups_;
    bool isGenerated_ = false;
    unsigned generation_ = 0;
    /// Identifies the newest generation started; older ones give up when they see a newer one.
    unsigned buildTicket_ = 0;
    /// Counts flushed path edits.
    unsigned pathRevision_ = 0;
};

} // namespace rope
