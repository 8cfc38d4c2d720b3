#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace rope {

/// The simulated state of one rope, in world space; particles in chain order, segment j joins
/// particles j and j + 1.
struct RopeParticles {
    std::vector<engine::Vector3> positions;
    /// Positions at the start of the current substep.
    std::vector<engine::Vector3> previousPositions;
    /// Metres per second.
    std::vector<engine::Vector3> velocities;
    /// 1 / kilograms; 0 while a particle is pinned.
    std::vector<float> inverseMasses;
    /// Collision radius, metres.
    std::vector<float> radii;
    /// Rest length of each segment, metres.
    std::vector<float> restLengths;

    int count() const { return static_cast<int>(positions.size()); }
};

} // namespace rope
