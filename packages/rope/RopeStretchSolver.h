#pragma once

#include "packages/rope/RopeParticles.h"

#include <vector>

namespace rope {

/// Keeps the segments of a rope at their rest lengths. All segments are solved together (the chain's
/// constraints form a tridiagonal system, solved exactly in linear time), so a long rope does not
/// stretch under its own weight the way one-segment-at-a-time relaxation lets it.
class RopeStretchSolver {
public:
    /// Starts a substep of `seconds`: segment compliance is `compliancePerMetre` (metres of give per
    /// newton for each metre of rest length; 0 = inextensible) and the accumulated multipliers reset.
    void Begin(const RopeParticles& particles, float compliancePerMetre, float seconds);
    /// One solve of the linearised segment constraints; moves the particles.
    void Solve(RopeParticles& particles);

private:
    std::vector<float> scaledCompliance_;
    std::vector<float> lambdas_;
    std::vector<engine::Vector3> directions_;
    std::vector<float> diagonal_;
    std::vector<float> upper_;
    std::vector<float> rhs_;
    std::vector<float> deltas_;
};

} // namespace rope
