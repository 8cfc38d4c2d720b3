/*
 * Looks up its collider once in Start so that a pointer click can disable it.
 */
#include "game/missions/QuestMap.h"

#include "engine/physics/Collider.h"

namespace game {

void QuestMap::Start() {
    col = GetComponent<engine::Collider>();
}

void QuestMap::OnPointerClick(const engine::PointerEventData&) {
    col->SetEnabled(false);
}

} // namespace game
