/*
 * Turns trigger entry and exit into HUD calls, with CarriesAbilities deciding which colliders
 * count and a running mission in QuestSystem blocking entry.
 */
#include "game/missions/QuestMapChecker.h"

#include "engine/physics/Collider.h"
#include "game/firefighter/Abilities.h"
#include "game/missions/DoorIteraction.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/UIManager.h"

namespace game {

void QuestMapChecker::Start() {
    questMap = GetComponentInParent<QuestMap>();
}

void QuestMapChecker::OnTriggerEnter(engine::Collider& other) {
    if (!DoorIteraction::CarriesAbilities(other) || QuestSystem::Instance()->currentQuest) {
        return;
    }
    firstEntering = false;
    // Relies on the CarriesAbilities check above, as the component found is used without a null
    // test.
    other.gameObject()->GetComponentInParent<Abilities>()->DestroyRope();
    UIManager& hud = *UIManager::Instance();
    hud.EnableDisableWaterButton(false);
    hud.EnableDisableQuestList(true, other.transform());
}

void QuestMapChecker::OnTriggerExit(engine::Collider& other) {
    // No mission test here, so the list also closes if a mission began while the firefighter stood
    // inside.
    if (DoorIteraction::CarriesAbilities(other)) {
        UIManager::Instance()->EnableDisableQuestList(false);
    }
}

} // namespace game
