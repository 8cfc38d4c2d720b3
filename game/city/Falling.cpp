/*
 * Takes the walker out of action when a vehicle enters the trigger, then leaves recovery to the
 * WakeUp coroutine.
 */
#include "game/city/Falling.h"

#include "packages/vehicle/VehicleController.h"

namespace game {

void Falling::Start() {
    anim = GetComponentInParent<engine::Animator>();
    passer = GetComponentInParent<traffic::Pedestrian>();
}

void Falling::OnTriggerEnter(engine::Collider& other) {
    // Searches the parents too, so a collider on a child part of the vehicle counts.
    if (!other.GetComponentInParent<vehicle::VehicleController>()) {
        return;
    }
    passer->SetEnabled(false);
    anim->Play("fall");
    StartCoroutine(WakeUp());
}

engine::Routine Falling::WakeUp() {
    co_await engine::WaitForSeconds(wakeUpTime);
    anim->Play("Stand Up");
    // Walking stays off while the stand-up animation plays.
    co_await engine::WaitForSeconds(3.0f);
    passer->SetEnabled(true);
}

} // namespace game
