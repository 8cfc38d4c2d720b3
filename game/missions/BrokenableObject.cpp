/*
 * Knocks a street object loose and later restores it. A collision with something that carries a
 * VehicleController stores the pose, frees the body, changes the layer and starts PutBack, which
 * polls the nearest door until it may restore everything. The two share the stored pose, `rb` and
 * `knocked_`, all set before the coroutine starts.
 */
#include "game/missions/BrokenableObject.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/truck/CarExtentions.h"

namespace game {

void BrokenableObject::OnCollisionEnter(const engine::Collision& collision) {
    auto* truck = collision.gameObject->GetComponent<vehicle::VehicleController>();
    if (!truck) {
        return;
    }
    carController = truck;
    rb = GetComponent<engine::Rigidbody>();
    // A second hit while it lies knocked must not make the knocked pose the one to return to.
    if (!knocked_) {
        originalPosition = transform()->position();
        originalRotation = transform()->rotation();
        engine::Log::Debug("OriginalPosition: ({}, {}, {})", originalPosition.x, originalPosition.y,
                           originalPosition.z);
    }
    // A kinematic body does not respond to forces, so this has to come before the impulse below.
    rb->SetIsKinematic(false);
    engine::Log::Debug("Past Layer Name: {}", gameObject()->layer());
    gameObject()->SetLayer(kKnockedLayer);
    knocked_ = true;
    const engine::Ref<engine::Transform> travel = carController->velocityDirection();
    rb->AddForce(travel->forward() * forceMultiplier, engine::ForceMode::Impulse);
    StartCoroutine(PutBack());
}

engine::Routine BrokenableObject::PutBack() {
    co_await engine::WaitForSeconds(kPutBackWait_s);
    float distance = CarExtentions::FindClosestObject(transform(), "Door").distanceToClosestObject;
    engine::Log::Debug("Distance to the closest door: {}", distance);
    // With the default limit of 10, a reading of 8 waits another 20 seconds and a reading of 10
    // ends the loop, so the earliest return is 20 seconds after the hit.
    while (distance < minDistanceFromPlayer) {
        co_await engine::WaitForSeconds(kPutBackWait_s);
        distance = CarExtentions::FindClosestObject(transform(), "Door").distanceToClosestObject;
        engine::Log::Debug("Distance to the closest door: {}", distance);
    }
    transform()->SetPositionAndRotation(originalPosition, originalRotation);
    rb->SetIsKinematic(true);
    engine::Log::Debug("Current Layer Name: {}", gameObject()->layer());
    gameObject()->SetLayer(kStandingLayer);
    knocked_ = false;
}

} // namespace game
