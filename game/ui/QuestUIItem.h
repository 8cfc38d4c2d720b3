#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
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
    /// The firefighter in the menu's garage.
    engine::Ref<engine::Transform> playerTransform;
    /// Where the mission's site burns in the city, and where the truck sets out from: the card tells
    /// the distance between the two.
    engine::Vector3 sitePosition{0.0f};
    engine::Vector3 stationPosition{0.0f};
    /// The info card's labels.
    engine::Ref<engine::TextLabel> questName, questDescription, questComplexity, questDistance, questMoney;

    /// The marker's mission number.
    int questIndex() const;

    /// Metres over the ground from the station to the site, rounded to whole metres.
    float DistanceFromStation() const;
    /// Chooses the mission, records its distance from the station, fills the card and opens it.
    void SetupQuest();
    /// Only chooses the mission.
    void OnSelectQuest();
    /// Fills the card's title, complexity and the station-to-site distance for `quest`; `player` is kept.
    void SetupQuestText(const std::shared_ptr<Quest>& quest, engine::Ref<engine::Transform> player);

    /// The marker's mission; raises the engine's missing-reference error when none is set.
    Quest& RequireQuest() const;
};

} // namespace game
