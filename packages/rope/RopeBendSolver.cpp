/*
 * Each triple is corrected in place, so the next one along the chain already sees the moved
 * particles; ropes with fewer than three particles are left as they are.
 */
#include "packages/rope/RopeBendSolver.h"

#include <algorithm>

namespace rope {

void RopeBendSolver::Solve(RopeParticles& particles, float maxBending) {
    const float slack = std::max(maxBending, 0.0f);
    auto& p = particles.positions;
    const auto& w = particles.inverseMasses;
    for (int i = 1; i + 1 < particles.count(); ++i) {
        const auto a = static_cast<std::size_t>(i - 1);
        const auto b = static_cast<std::size_t>(i);
        const auto c = static_cast<std::size_t>(i + 1);
        const engine::Vector3 offset = p[b] - (p[a] + p[b] + p[c]) / 3.0f;
        const float distance = glm::length(offset);
        const float excess = distance - slack;
        if (excess <= 0.0f) {
            continue;
        }
        // Gradients of the centroid distance: 2/3 along the offset for the middle, -1/3 for each end.
        const float weight = (4.0f * w[b] + w[a] + w[c]) / 9.0f;
        // All three particles are pinned: nothing may move, and the division below would be by
        // zero.
        if (weight <= 0.0f) {
            continue;
        }
        // With all inverse masses 1 the weight is 2/3, so an excess of 0.02 gives a step of 0.03:
        // the middle moves back 0.02 and each end forward 0.01, which removes the excess exactly.
        const engine::Vector3 step = offset / distance * (excess / weight);
        p[b] -= step * (w[b] * 2.0f / 3.0f);
        p[a] += step * (w[a] / 3.0f);
        p[c] += step * (w[c] / 3.0f);
    }
}

} // namespace rope
