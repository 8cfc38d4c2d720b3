#include "content/menu/MainMenuScene.h"

#include "content/city/CityWorld.h"
#include "content/menu/ClothingShopBuilder.h"
#include "content/menu/GarageBuilder.h"
#include "content/menu/MenuPanelsBuilder.h"
#include "content/menu/TruckShopBuilder.h"
#include "game/missions/QuestSystem.h"

namespace content {

MainMenuSceneParts MainMenuScene::Build(const GameData& data) {
    // The catalogue normally arrives with the start-up scene; a menu opened on its own brings it, so
    // the map's markers and the QuestSystem always share the same mission records.
    game::QuestSystem& quests = *game::QuestSystem::Instance();
    if (quests.quests.empty()) {
        quests.quests = data.missions.quests;
    }
    MainMenuSceneParts parts;
    GarageBuilder::Build(parts);
    MenuPanelsBuilder::Build(parts, CityWorld::Plan(CityWorld::kSeed, data));
    ClothingShopBuilder::Build(data, parts, parts.lobbyCanvas.Get(), parts.roamingView.Get());
    TruckShopBuilder::Build(data, parts, parts.lobbyCanvas.Get(), parts.roamingView.Get());
    // Started last: it reads its bar and labels when it wakes.
    parts.menu->gameObject()->SetActive(true);
    return parts;
}

} // namespace content
