/*
 * Ignites flammable objects around this one by overlapping a sphere, on a timer begun in Start or
 * on a direct call. The constructor registers the name the timer uses.
 */
#include "game/fire/SphereIgnite.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/fire/FlammableObject.h"

#include <string>

namespace Cindral {
namespace {

const std::string kCastOperation = "SphereIgniteCast";

} // namespace

SphereIgnite::SphereIgnite() {
    RegisterOperation(kCastOperation, [this] { SphereIgniteCast(); });
}

void SphereIgnite::Start() {
    if (repeatingRaycast) {
        const float period = 1.0f / checkFrequency;
        InvokeRepeating(kCastOperation, period, period);
    }
}

void SphereIgnite::SphereIgniteCast() {
    const engine::Vector3 center = transform()->position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(center, raycastRadius, mask)) {
        // Doses are not merged per object: two colliders under one flammable parent ignite it
        // twice per cast.
        if (auto* flammable = collider->GetComponentInParent<FlammableObject>()) {
            flammable->TryToSetOnFire(collider->ClosestPointOnBounds(center), IgnitePowerMultiplier);
        }
    }
}

} // namespace Cindral
