#include "game/fire/RaycastExtinguish.h"

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "game/fire/FlammableObject.h"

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
    std::optional<SweepTarget> target;
    std::vector<const engine::RaycastHit*> blockers;
    for (const engine::RaycastHit& hit : hits) {
        if (auto* flammable = hit.collider->GetComponentInParent<FlammableObject>()) {
            target = SweepTarget{flammable, hit.point};
        } else {
            blockers.push_back(&hit);
        }
    }
    if (!target) {
        return std::nullopt;
    }
    const float targetDistance = engine::VectorMath::Distance(origin, target->point);
    for (const engine::RaycastHit* blocker : blockers) {
        if (!blocker->collider->isTrigger() &&
            engine::VectorMath::Distance(blocker->point, origin) < targetDistance) {
            return std::nullopt;
        }
    }
    return target;
}

} // namespace Cindral
