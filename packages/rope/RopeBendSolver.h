#pragma once

#include "packages/rope/RopeParticles.h"

namespace rope {

/// Limits how sharply a rope folds. For every three neighbouring particles the middle one may stray up
/// to `maxBending` metres from the three's centroid freely (0 for a straight run); beyond that it is
/// pushed back, with its neighbours, so the rope curls instead of kinking.
class RopeBendSolver {
public:
    /// One pass over the rope; a negative `maxBending` counts as 0.
    static void Solve(RopeParticles& particles, float maxBending);
};

} // namespace rope
