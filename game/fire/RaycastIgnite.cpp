/*
 * Ignites what a repeating sphere sweep reaches, using the extinguisher's static sweep so that
 * fire and water are blocked by the same rules. The constructor registers the cast under the name
 * that Start schedules.
 */
#include "game/fire/RaycastIgnite.h"

#include "engine/core/Transform.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastExtinguish.h"

#include <string>

namespace Cindral {
namespace {

const std::string kCastOperation = "CastRayCastIgnite";

} // namespace

RaycastIgnite::RaycastIgnite() {
    RegisterOperation(kCastOperation, [this] { CastRayCastIgnite(); });
}

void RaycastIgnite::Start() {
    if (repeatingRaycast) {
        // Read once, so changing checkFrequency afterwards does not alter the running timer.
        const float period = 1.0f / checkFrequency;
        InvokeRepeating(kCastOperation, period, period);
    }
}

void RaycastIgnite::CastRayCastIgnite() {
    const auto target = RaycastExtinguish::SweepForFlammable(transform()->position() + startOffset,
                                                             raycastRadius, direction, maxDist, mask);
    if (target) {
        target->flammable->TryToSetOnFire(target->point, IgnitePowerMultiplier);
    }
}

} // namespace Cindral
