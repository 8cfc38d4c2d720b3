/*
 * Carries the authored data from disk into the running game in three separate steps. Load reads a
 * folder into an immutable shared object, Install registers the templates, icons and scenes that
 * draw on it, and HandToGame fills gaps in the game-wide singletons. HandToGame only fills what is
 * empty, so calling it again leaves existing progress alone.
 */
#include "content/scenes/GameContent.h"

#include "content/scenes/GameScenes.h"
#include "content/scenes/PlayerRig.h"
#include "content/templates/FireTemplates.h"
#include "content/templates/FirefighterTemplate.h"
#include "content/templates/PedestrianTemplates.h"
#include "content/templates/TruckTemplates.h"
#include "engine/render/SpriteLibrary.h"
#include "game/missions/Inventory.h"
#include "game/missions/QuestSystem.h"
#include "game/services/ServicesSettings.h"

namespace content {

namespace {

// The first catalogue item of a kind is the starting one, so every kind asked for needs at least
// one entry: front() on an empty list is undefined.
std::shared_ptr<game::CharacterPart_SO> Starting(const ClothingCatalogue& clothing,
                                                 game::CharacterPart_SO::Cloth cloth) {
    return clothing.Items(cloth).front();
}

} // namespace

DataResult<std::shared_ptr<const GameContent>> GameContent::Load(const std::filesystem::path& folder) {
    using Result = DataResult<std::shared_ptr<const GameContent>>;
    DataResult<GameData> data = GameData::Load(folder);
    // Broken data returns here, before the services settings are touched.
    if (!data) {
        return Result::Fail(data.error);
    }
    game::ServicesSettings::Load(folder);
    // Filled in while still mutable, then handed out as a pointer to const, so later holders can
    // share it without changing it.
    auto content = std::make_shared<GameContent>();
    content->folder = folder;
    content->data = std::move(*data.value);
    return Result::Ok(std::move(content));
}

void GameContent::Install(const std::shared_ptr<const GameContent>& content) {
    FireTemplates::Register();
    FirefighterTemplate::Register();
    TruckTemplates::Register(content->data.trucks);
    PedestrianTemplates::Register();
    PlayerRig::RegisterTemplates();
    content->data.clothing.RegisterIcons(engine::SpriteLibrary::Get());
    GameScenes::Register(content);
}

void GameContent::HandToGame() const {
    game::QuestSystem& quests = *game::QuestSystem::Instance();
    if (quests.quests.empty()) {
        quests.quests = data.missions.quests;
    }
    game::Inventory& inventory = *game::Inventory::Instance();
    // The truck's presence alone decides both values, so truck and earning stay a matching pair
    // taken from the front of their lists.
    if (!inventory.equipedCar) {
        inventory.equipedCar = data.trucks.trucks.front();
        inventory.currentEarning = data.trucks.earningValues.front();
    }
    using Cloth = game::CharacterPart_SO::Cloth;
    const ClothingCatalogue& clothing = data.clothing;
    // Takes the slot by reference and checks each one separately, so a partly dressed inventory
    // keeps its items and gets only the missing ones.
    auto wear = [&](std::shared_ptr<game::CharacterPart_SO>& slot, Cloth cloth) {
        if (!slot) {
            slot = Starting(clothing, cloth);
        }
    };
    wear(inventory.maskTemplate, Cloth::MASK);
    wear(inventory.oxygen_cylinderTemplate, Cloth::OXIGEN_CYLINDER);
    wear(inventory.helmetsTemplate, Cloth::HELMETS);
    wear(inventory.torsoTemplate, Cloth::TORSO);
    wear(inventory.legsTemplate, Cloth::LEGS);
    wear(inventory.glovesTemplate, Cloth::GLOVES);
    wear(inventory.bootsTemplate, Cloth::BOOTS);
}

} // namespace content
