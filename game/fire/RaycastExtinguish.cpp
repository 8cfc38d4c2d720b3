/*
 * Casts a water sweep on a repeating timer and doses the one flammable object it selects. The
 * constructor binds the cast to an operation name, which the run and stop methods use to schedule
 * and cancel it. The sweep itself is static and keeps no state, so the raycast igniter shares it.
 */
#include "game/fire/RaycastExtinguish.h"

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "game/fire/FlammableObject.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Cindral {
namespace {

const std::string kCastOperation = "CastRayCastExtinguish";

} // namespace

RaycastExtinguish::RaycastExtinguish() {
    RegisterOperation(kCastOperation, [this] { CastRayCastExtinguish(); });
}

void RaycastExtinguish::RunRaycastExtinguish() {
    // A frequency of 10 gives a cast every 0.1 s. It must be above zero and is read only here, so
    // a later change waits for the next run.
    const float period = 1.0f / checkFrequency;
    InvokeRepeating(kCastOperation, period, period);
}

void RaycastExtinguish::StopRaycastExtinguish() {
    CancelInvoke(kCastOperation);
}

void RaycastExtinguish::CastRayCastExtinguish() {
    const auto target = SweepForFlammable(transform()->position() + startOffset, raycastRadius,
                                          transform()->up(), maxDist, mask);
    if (target) {
        target->flammable->IncrementalExtinguish(target->point, raycastRadius, radiusIncrement);
    }
}

std::optional<RaycastExtinguish::SweepTarget>
RaycastExtinguish::SweepForFlammable(const engine::Vector3& origin, float radius,
                                     const engine::Vector3& direction, float maxDistance, int layerMask) {
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::SphereCastAll(origin, radius, direction, maxDistance, layerMask);
    struct FlammableHit {
        FlammableObject* flammable;
        engine::Vector3 point;
        float distance;
    };
    // Candidates are collected first because the nearest solid is known only after all hits have
    // been seen.
    std::vector<FlammableHit> flammables;
    // Water stops at the first solid surface: what burns behind it is out of reach, but what it
    // passed through on the way is not, even when another fire lies further along the sweep.
    float solidDistance = std::numeric_limits<float>::infinity();
    for (const engine::RaycastHit& hit : hits) {
        const float distance = engine::VectorMath::Distance(origin, hit.point);
        if (auto* flammable = hit.collider->GetComponentInParent<FlammableObject>()) {
            flammables.push_back({flammable, hit.point, distance});
        } else if (!hit.collider->isTrigger()) {
            // Triggers that belong to no flammable object do not block the sweep.
            solidDistance = std::min(solidDistance, distance);
        }
    }
    std::optional<SweepTarget> target;
    for (const FlammableHit& hit : flammables) {
        // With fires at 1 m and 2.5 m and a wall at 2 m, only the first qualifies. A tie with the
        // wall still counts as reached, and with no wall the limit is infinite.
        if (hit.distance <= solidDistance) {
            target = SweepTarget{hit.flammable, hit.point};
        }
    }
    return target;
}

} // namespace Cindral
