/*
 * Maps trigger events to animator states, with leaving filtered by a search up the parents.
 */
#include "game/missions/DoorIteraction.h"

#include "engine/physics/Collider.h"
#include "game/firefighter/Abilities.h"

namespace game {

void DoorIteraction::Start() {
    anim = GetComponent<engine::Animator>();
}

void DoorIteraction::OnTriggerEnter(engine::Collider&) {
    anim->Play("DoorOpen");
}

// Anything may open the door, but an exiting collider without Abilities above it leaves the
// animator as it is.
void DoorIteraction::OnTriggerExit(engine::Collider& other) {
    if (CarriesAbilities(other)) {
        anim->Play("DoorClose");
    }
}

bool DoorIteraction::CarriesAbilities(const engine::Collider& other) {
    return other.gameObject()->GetComponentInParent<Abilities>() != nullptr;
}

} // namespace game
