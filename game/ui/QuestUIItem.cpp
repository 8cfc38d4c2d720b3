/*
 * Links a map marker to its mission and to the shared info card. SetupQuest selects the mission in
 * the Inventory, stores the measured distance in the mission record, fills the labels and opens
 * the card. SetupQuestText fills part of the card for a given mission without selecting it.
 */
#include "game/ui/QuestUIItem.h"

#include "engine/core/Errors.h"
#include "engine/math/VectorMath.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/ui/DistanceText.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NumberFormat.h"

namespace game {

Quest& QuestUIItem::RequireQuest() const {
    if (!currentQuest) {
        throw engine::MissingReferenceError("QuestUIItem on '" + name() + "' has no mission");
    }
    return *currentQuest;
}

int QuestUIItem::questIndex() const {
    return RequireQuest().questIndex;
}

void QuestUIItem::SetupQuest() {
    // Fetched first, so a marker without a mission throws before the selection or the card
    // changes.
    Quest& quest = RequireQuest();
    Inventory::Instance()->selectedQuest = currentQuest;
    // Written into the shared record, where the mission HUD reads it later.
    quest.distanceToQuest = DistanceFromStation();
    questName->text = quest.questTitle;
    questDescription->text = quest.taskDescription;
    questComplexity->text = QuestSystem::ComplexityName(quest.complexity);
    questDistance->text = DistanceText::Of(quest.distanceToQuest);
    questMoney->text = NumberFormat::N0(quest.moneyReward) + " $";
    MainMenu::Instance()->OpenCloseMissionInfo(true);
}

void QuestUIItem::OnSelectQuest() {
    Inventory::Instance()->selectedQuest = currentQuest;
}

void QuestUIItem::SetupQuestText(const std::shared_ptr<Quest>& quest, engine::Ref<engine::Transform> player) {
    if (!quest) {
        throw engine::MissingReferenceError("QuestUIItem on '" + name() + "' was given no mission");
    }
    playerTransform = player;
    questName->text = quest->questTitle;
    questComplexity->text = QuestSystem::ComplexityName(quest->complexity);
    questDistance->text = DistanceText::Of(DistanceFromStation());
}

float QuestUIItem::DistanceFromStation() const {
    // Heights are dropped: a site at (30, 12, 40) is 50 m from a station at the origin.
    const engine::Vector3 site{sitePosition.x, 0.0f, sitePosition.z};
    const engine::Vector3 station{stationPosition.x, 0.0f, stationPosition.z};
    return static_cast<float>(DistanceText::WholeMetres(engine::VectorMath::Distance(site, station)));
}

} // namespace game
