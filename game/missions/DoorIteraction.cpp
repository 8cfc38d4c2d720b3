#include "game/missions/DoorIteraction.h"

#include "engine/core/TypeName.h"
#include "engine/physics/Collider.h"

namespace game {

void DoorIteraction::Start() {
    anim = GetComponent<engine::Animator>();
}

void DoorIteraction::OnTriggerEnter(engine::Collider&) {
    anim->Play("DoorOpen");
}

void DoorIteraction::OnTriggerExit(engine::Collider& other) {
    if (CarriesAbilities(other)) {
        anim->Play("DoorClose");
    }
}

bool DoorIteraction::CarriesAbilities(const engine::Collider& other) {
    // Matched by class name so doors need no header of the firefighter subsystem, which builds on
    // the missions; any component named Abilities marks the firefighter.
    for (const auto& component : other.gameObject()->components()) {
        const engine::Component& owned = *component;
        if (engine::ShortTypeName(typeid(owned)) == "Abilities") {
            return true;
        }
    }
    return false;
}

} // namespace game
