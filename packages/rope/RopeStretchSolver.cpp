/*
 * Solves all segment lengths of a rope together as one tridiagonal system, so a correction reaches
 * the whole chain in one pass instead of creeping from neighbour to neighbour. Begin scales the
 * compliance and zeroes lambdas_; repeated Solve calls then add to lambdas_ until the next Begin.
 */
#include "packages/rope/RopeStretchSolver.h"

#include <algorithm>

namespace rope {
namespace {

constexpr float kTiny = 1e-12f;

} // namespace

void RopeStretchSolver::Begin(const RopeParticles& particles, float compliancePerMetre, float seconds) {
    const std::size_t segments = particles.restLengths.size();
    // Compliance is divided by the squared time step, as in XPBD: 1e-6 over 0.005 s gives 0.04,
    // and a 0.1 m segment then gets 0.004. Zero or less means inextensible.
    const float perStep = std::max(compliancePerMetre, 0.0f) / std::max(seconds * seconds, kTiny);
    scaledCompliance_.resize(segments);
    for (std::size_t j = 0; j < segments; ++j) {
        scaledCompliance_[j] = perStep * particles.restLengths[j];
    }
    lambdas_.assign(segments, 0.0f);
}

void RopeStretchSolver::Solve(RopeParticles& particles) {
    const std::size_t segments = particles.restLengths.size();
    // Also catches a rope whose segment count has changed since Begin; it is left unmoved.
    if (segments == 0 || scaledCompliance_.size() != segments || particles.positions.size() != segments + 1) {
        return;
    }
    const auto& w = particles.inverseMasses;
    auto& p = particles.positions;
    directions_.resize(segments);
    diagonal_.resize(segments);
    upper_.resize(segments);
    rhs_.resize(segments);
    deltas_.resize(segments);

    for (std::size_t j = 0; j < segments; ++j) {
        const engine::Vector3 d = p[j + 1] - p[j];
        const float length = glm::length(d);
        directions_[j] = length > 1e-7f ? d / length : engine::Vector3(0.0f);
        const float direction2 = glm::dot(directions_[j], directions_[j]);
        diagonal_[j] = (w[j] + w[j + 1]) * direction2 + scaledCompliance_[j];
        // Subtracting the correction already accumulated keeps a compliant rope equally soft
        // however many passes run.
        rhs_[j] = -(length - particles.restLengths[j]) - scaledCompliance_[j] * lambdas_[j];
        if (diagonal_[j] < kTiny) {
            // Both ends pinned and inextensible, or a zero-length segment: nothing can move.
            diagonal_[j] = 1.0f;
            rhs_[j] = 0.0f;
        }
    }
    for (std::size_t j = 0; j + 1 < segments; ++j) {
        // Neighbouring segments are coupled through their shared particle; if it is pinned, the
        // term is zero and the two sides solve independently.
        upper_[j] = -w[j + 1] * glm::dot(directions_[j], directions_[j + 1]);
    }
    upper_[segments - 1] = 0.0f;

    // Thomas algorithm; the system is symmetric positive definite, so no pivoting is needed.
    upper_[0] /= diagonal_[0];
    rhs_[0] /= diagonal_[0];
    for (std::size_t j = 1; j < segments; ++j) {
        // This equals the original upper_[j - 1] by symmetry, recomputed because that entry has
        // already been divided by its pivot.
        const float sub = -w[j] * glm::dot(directions_[j - 1], directions_[j]);
        const float denominator = std::max(diagonal_[j] - sub * upper_[j - 1], kTiny);
        upper_[j] /= denominator;
        rhs_[j] = (rhs_[j] - sub * rhs_[j - 1]) / denominator;
    }
    deltas_[segments - 1] = rhs_[segments - 1];
    // The test runs before the decrement, so the unsigned index goes from segments - 2 down to 0,
    // and a single segment skips the loop.
    for (std::size_t j = segments - 1; j-- > 0;) {
        deltas_[j] = rhs_[j] - upper_[j] * deltas_[j + 1];
    }

    for (std::size_t j = 0; j < segments; ++j) {
        lambdas_[j] += deltas_[j];
    }
    // Two free particles of inverse mass 1, 1.2 apart with rest length 1 and no compliance, give a
    // delta of -0.1: each moves 0.1 towards the other. Pinned particles stay put because their
    // inverse mass is 0.
    for (std::size_t i = 0; i <= segments; ++i) {
        engine::Vector3 move(0.0f);
        if (i < segments) {
            move -= directions_[i] * deltas_[i];
        }
        if (i > 0) {
            move += directions_[i - 1] * deltas_[i - 1];
        }
        p[i] += w[i] * move;
    }
}

} // namespace rope
