/*
 * Fills mission labels from a Quest and records the player's choice in the Inventory. SetupQuest
 * prepares the menu's info card from the item's own mission, while SetupQuestText labels the item
 * from a mission passed in.
 */
#include "game/ui/QuestUIItem.h"

#include "engine/core/Errors.h"
#include "engine/math/Random.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NumberFormat.h"

#include <string>

namespace game {

namespace {

constexpr int kMinDistance = 100;
constexpr int kMaxDistanceExclusive = 500;

int RandomDistance() {
    // Yields 100 to 499, since the upper bound is excluded.
    return engine::Random::Range(kMinDistance, kMaxDistanceExclusive);
}

} // namespace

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
    // Fetched first, so an item without a mission throws before the selection changes.
    Quest& quest = RequireQuest();
    Inventory::Instance()->selectedQuest = currentQuest;
    // Drawn anew on each call and kept in the shared mission, so its other holders see the same
    // figure.
    quest.distanceToQuest = static_cast<float>(RandomDistance());
    questName->text = quest.questTitle;
    questDescription->text = quest.taskDescription;
    questComplexity->text = QuestSystem::ComplexityName(quest.complexity);
    questDistance->text = NumberFormat::General(quest.distanceToQuest) + " km";
    questMoney->text = NumberFormat::N0(quest.moneyReward) + " $";
    // Opened last, once the labels are filled.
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
    // Goes to the label only; the mission's distanceToQuest is unchanged.
    const int distance = RandomDistance();
    questName->text = quest->questTitle;
    questComplexity->text = QuestSystem::ComplexityName(quest->complexity);
    questDistance->text = std::to_string(distance) + "km";
}

} // namespace game
