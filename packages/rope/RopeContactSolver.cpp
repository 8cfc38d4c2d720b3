/*
 * Contact handling runs in a fixed order: Gather lists nearby colliders, BeginSubstep turns them
 * into planes for each particle, Solve pushes particles out and totals the push, and ApplySurface
 * derives friction from that total and applies stickiness. The planes stay fixed between
 * BeginSubstep calls, so Solve can be repeated without querying colliders again. Candidates hold
 * raw collider pointers, which is why Gather starts by clearing the old ones.
 */
#include "packages/rope/RopeContactSolver.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <array>
#include <utility>

namespace rope {
namespace {

// Share of a particle's radius within which it counts as resting on a surface.
constexpr float kSkinRatio = 0.25f;

// The normal has unit length and points out of the solid, so a signed distance along it is
// positive on the free side.
struct Plane {
    engine::Vector3 point;
    engine::Vector3 normal;
};

// Seen from inside a solid the nearest surface point is the point itself, which gives no direction:
// take the shortest way out along the world axes instead.
Plane EscapePlane(const engine::Collider& collider, const engine::Bounds& bounds,
                  const engine::Vector3& inside) {
    static constexpr std::array<engine::Vector3, 6> kAxes = {
        engine::Vector3(0, 1, 0),  engine::Vector3(0, -1, 0), engine::Vector3(1, 0, 0),
        engine::Vector3(-1, 0, 0), engine::Vector3(0, 0, 1),  engine::Vector3(0, 0, -1)};
    // Longer than the diagonal of the bounds, so a probe starting within them ends outside along
    // every axis.
    const float reach = glm::length(bounds.size()) + 1.0f;
    Plane best{inside + kAxes[0] * reach, kAxes[0]};
    float bestDistance = reach;
    for (const engine::Vector3& axis : kAxes) {
        const engine::Vector3 surface = collider.ClosestPoint(inside + axis * reach);
        const float distance = glm::dot(surface - inside, axis);
        // For a unit box and a point 0.1 below its top, up costs 0.1 and sideways 0.5, so up wins.
        // The strict comparison lets the earlier axis win ties, which favours up.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {surface, axis};
        }
    }
    return best;
}

} // namespace

void RopeContactSolver::Gather(const engine::Bounds& region, int layerMask) {
    Clear();
    const auto colliders =
        engine::Physics::OverlapBox(region.center, region.extents, engine::Quaternion(1, 0, 0, 0), layerMask,
                                    engine::QueryTriggerInteraction::Ignore);
    for (engine::Collider* collider : colliders) {
        if (collider && !collider->isTrigger()) {
            // The bounds are copied here, so the distance test in each substep uses the box as it
            // was when gathered.
            candidates_.push_back({collider, collider->bounds()});
        }
    }
}

void RopeContactSolver::Clear() {
    candidates_.clear();
    contacts_.clear();
}

void RopeContactSolver::BeginSubstep(const RopeParticles& particles) {
    contacts_.clear();
    if (candidates_.empty()) {
        return;
    }
    for (int i = 0; i < particles.count(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Pinned particles get no contacts, which is why Solve and ApplySurface can move positions
        // without checking inverse masses.
        if (particles.inverseMasses[index] <= 0.0f) {
            continue;
        }
        const engine::Vector3& start = particles.previousPositions[index];
        const float radius = particles.radii[index];
        const float skin = radius * kSkinRatio;
        // Covers the predicted motion as well: radius 0.05 and a move of 0.2 give 0.05 + 0.0125 +
        // 0.2 = 0.2625, so a surface the particle would reach in this substep is already a
        // contact.
        const float reach = radius + skin + glm::length(particles.positions[index] - start);
        for (const Candidate& candidate : candidates_) {
            if (candidate.bounds.SqrDistance(start) > reach * reach) {
                continue;
            }
            const engine::Vector3 surface = candidate.collider->ClosestPoint(start);
            const engine::Vector3 away = start - surface;
            const float distance = glm::length(away);
            if (distance > reach) {
                continue;
            }
            // At almost zero distance the particle's centre is inside or on the collider, and
            // dividing by that distance would give no usable normal.
            Plane plane = distance > 1e-6f ? Plane{surface, away / distance}
                                           : EscapePlane(*candidate.collider, candidate.bounds, start);
            // A start inside the solid lies behind its plane, so the signed distance is not
            // positive and it counts as touching.
            const bool touching = glm::dot(start - plane.point, plane.normal) <= radius + skin;
            contacts_.push_back({i, plane.point, plane.normal, touching, 0.0f});
        }
    }
}

// Planes are handled one after another, so a particle with several contacts carries each
// correction into the next. A plane only pushes: with radius 0.05 and the centre 0.02 above it,
// the particle moves out 0.03, and push grows by the same amount over repeated calls.
void RopeContactSolver::Solve(RopeParticles& particles) {
    for (Contact& contact : contacts_) {
        const auto index = static_cast<std::size_t>(contact.particle);
        engine::Vector3& position = particles.positions[index];
        const float depth = particles.radii[index] - glm::dot(position - contact.point, contact.normal);
        if (depth > 0.0f) {
            position += contact.normal * depth;
            contact.push += depth;
        }
    }
}

void RopeContactSolver::ApplySurface(RopeParticles& particles, const RopeCollisionMaterial& material) {
    for (const Contact& contact : contacts_) {
        const auto index = static_cast<std::size_t>(contact.particle);
        engine::Vector3& position = particles.positions[index];
        if (contact.push > 0.0f && material.friction > 0.0f) {
            const engine::Vector3 moved = position - particles.previousPositions[index];
            const engine::Vector3 sliding = moved - contact.normal * glm::dot(moved, contact.normal);
            const float slide = glm::length(sliding);
            // The push distance takes the place of the normal force in Coulomb's law. Friction 0.3
            // and a push of 0.03 allow 0.009 of grip: a slide of 0.005 is cancelled entirely,
            // while one of 0.02 is shortened to 0.011.
            const float grip = material.friction * contact.push;
            if (slide > 0.0f) {
                position -= slide <= grip ? sliding : sliding * (grip / slide);
            }
        }
        if (contact.touching && material.stickiness > 0.0f) {
            const float separation =
                glm::dot(position - contact.point, contact.normal) - particles.radii[index];
            if (separation > 0.0f) {
                // Clamping to 1 means the pull ends at the surface at most; a larger share would
                // drag the particle into it.
                position -= contact.normal * (separation * glm::clamp(material.stickiness, 0.0f, 1.0f));
            }
        }
    }
}

} // namespace rope
