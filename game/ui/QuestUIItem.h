#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"

#include <memory>

namespace game {

struct Quest;

/// One mission marker on the main menu's map. Pressing it chooses its mission and fills the
/// mission info card.
class QuestUIItem : public engine::Component {
public:
    /// The marker's mission; one of the catalogue's records.
    std::shared_ptr<Quest> currentQuest;
    /// The firefighter the distance is told for.
    engine::Ref<engine::Transform> playerTransform;
    /// The info card's labels.
    engine::Ref<engine::TextLabel> questName, questDescription, questComplexity, questDistance, questMoney;

    /// The marker's mission number.
    int questIndex() const;

    /// Chooses the mission, gives it a new display distance (100-499 km), fills the card and opens it.
    void SetupQuest();
    /// Only chooses the mission.
    void OnSelectQuest();
    /// Fills the card's title, complexity and a new distance for `quest`, seen from `player`.
    void SetupQuestText(const std::shared_ptr<Quest>& quest, engine::Ref<engine::Transform> player);

    /// The marker's mission; raises the engine's missing-reference error when none is set.
    Quest& RequireQuest() const;
};

} // namespace game
