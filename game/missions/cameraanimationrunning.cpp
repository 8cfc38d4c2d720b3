/*
 * Plays a camera flight when a truck enters the trigger: the trigger handler freezes the truck and
 * swaps the views, and a coroutine waits and then puts everything back.
 */
#include "game/missions/cameraanimationrunning.h"
#include "game/core/DevShortcuts.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Find.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

void cameraanimationrunning::OnTriggerEnter(engine::Collider& other) {
    if (!animationstart) {
        return;
    }
    auto* truck = other.gameObject()->GetComponent<vehicle::VehicleController>();
    if (!truck) {
        return;
    }
    engine::Ref<engine::Rigidbody> body = truck->body();
    body->SetIsKinematic(true);
    camera->gameObject()->SetActive(true);
    engine::Ref<engine::Animator>(camera->GetComponent<engine::Animator>())->Play(kAnimState);
    minimap = engine::Find::ByName("MiniMapCircle");
    minimap->SetActive(false);
    StartCoroutine(FlyOver(std::move(body)));
}

// The body is taken by value because a coroutine copies its parameters into its own frame; a
// reference to the caller's local would dangle after the wait.
engine::Routine cameraanimationrunning::FlyOver(engine::Ref<engine::Rigidbody> truckBody) {
    // Disarmed before the wait, so another trigger entry during the flight cannot start a second
    // one.
    animationstart = false;
    co_await engine::WaitForSeconds(delay);
    truckBody->SetIsKinematic(false);
    minimap->SetActive(true);
    camera->gameObject()->SetActive(false);
}

void cameraanimationrunning::Update() {
    if (DevShortcuts::KeyDown(engine::KeyCode::K)) {
        animationstart = true;
    }
    if (DevShortcuts::KeyDown(engine::KeyCode::O)) {
        engine::Ref<vehicle::VehicleController> truck =
            engine::Find::ObjectOfType<vehicle::VehicleController>();
        truck->body()->SetVelocity(engine::Vector3(0.0f));
    }
}

} // namespace game
