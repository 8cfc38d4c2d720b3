/*
 * Wets flammable objects around this one by overlapping a sphere, either on a timer begun in Start
 * or on a direct call. The constructor registers the operation name the timer uses.
 */
#include "game/fire/SphereExtinguish.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/fire/FlammableObject.h"

#include <string>

namespace Cindral {
namespace {

const std::string kCastOperation = "SphereExtinguishCast";

} // namespace

SphereExtinguish::SphereExtinguish() {
    RegisterOperation(kCastOperation, [this] { SphereExtinguishCast(); });
}

void SphereExtinguish::Start() {
    if (repeatingRaycast) {
        const float period = 1.0f / checkFrequency;
        InvokeRepeating(kCastOperation, period, period);
    }
}

void SphereExtinguish::SphereExtinguishCast() {
    const engine::Vector3 center = transform()->position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(center, raycastRadius, mask)) {
        // The lookup is per collider, so an object with three colliders inside the sphere gets
        // three doses per cast.
        if (auto* flammable = collider->GetComponentInParent<FlammableObject>()) {
            // The wet area only follows the contact points; a steady spray must not widen it.
            flammable->IncrementalExtinguish(collider->ClosestPointOnBounds(center), raycastRadius, 0.0f);
        }
    }
}

} // namespace Cindral
