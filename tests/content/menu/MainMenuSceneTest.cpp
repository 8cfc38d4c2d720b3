/*
 * Builds the main menu from the shipped data and plays through it as a player would: first start,
 * buying clothes and trucks, picking a mission on the map and changing settings. SetUp builds the
 * scene once for each test, and Press stands in for a click by moving the focus, running the
 * handler and letting a frame pass. Results are checked in the scene's parts, the inventory, the
 * save data and the stored preferences, since a single press can change several of them. The map
 * tests also plan the city themselves, to compare pins and distances with the real sites.
 */
#include "support/ShippedData.h"
#include "support/TestWorld.h"

#include "content/city/CityWorld.h"
#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/TabButton.h"
#include "game/ui/QuestUIItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::CharacterPart_SO;
using game::GameManager;

class MainMenuSceneTest : public testing_support::WorldTest {
protected:
    // Kept beside the scene because the tests compare the inventory with these same shared
    // objects, not with copies.
    content::GameData data;
    content::MainMenuSceneParts scene;

    // The data has to be loaded before the scene is built from it. The frames then let start-up
    // code run, including the choice of the first outfit and truck.
    void SetUp() override {
        data = testing_support::ShippedData();
        scene = content::MainMenuScene::Build(data);
        Frames(2);
    }

    /// What the event system does for a click: the control takes the focus, then its click runs.
    void Press(const engine::Ref<engine::Button>& button) {
        engine::EventSystem::current().SetSelectedGameObject(button->gameObject());
        button->onClick.Invoke();
        Frame();
    }

    // Slots have no button handle of their own, so this wraps the Button on the same object. The
    // slot must have one.
    void Press(game::Slot& slot) { Press(engine::Ref<engine::Button>(slot.GetComponent<engine::Button>())); }

    // Gold is held twice, in the save and in the menu that is already built. Both are set so that
    // they agree; the rest of the save is read first and written back unchanged.
    void GiveGold(int gold) {
        game::SaveData saves = game::SaveSystem::CreateOrGetSaves();
        saves.gold = gold;
        game::SaveSystem::SaveData(saves);
        scene.menu->gold = gold;
    }
};

TEST_F(MainMenuSceneTest, FirstStartWearsItemZeroEverywhereAndUsesTruckZero) {
    game::Inventory& inventory = *game::Inventory::Instance();
    // Each entry points at the inventory field itself, so a slip between two clothing kinds shows
    // up as the wrong item in a field.
    const std::pair<CharacterPart_SO::Cloth, std::shared_ptr<CharacterPart_SO>*> worn[] = {
        {CharacterPart_SO::MASK, &inventory.maskTemplate},
        {CharacterPart_SO::OXIGEN_CYLINDER, &inventory.oxygen_cylinderTemplate},
        {CharacterPart_SO::HELMETS, &inventory.helmetsTemplate},
        {CharacterPart_SO::TORSO, &inventory.torsoTemplate},
        {CharacterPart_SO::LEGS, &inventory.legsTemplate},
        {CharacterPart_SO::GLOVES, &inventory.glovesTemplate},
        {CharacterPart_SO::BOOTS, &inventory.bootsTemplate},
    };
    for (const auto& [cloth, field] : worn) {
        // This compares shared pointers, so the field must hold the very item from the data and
        // not an equal one.
        EXPECT_EQ(*field, data.clothing.Items(cloth).front()) << CharacterPart_SO::Cloth(cloth);
    }
    game::CharacterCustomization& shop = *scene.clothingShop;
    for (const auto* list : {&shop.maskSlots, &shop.oxigen_cylinderSlots, &shop.helmetSlots, &shop.torsoSlots,
                             &shop.legsSlots, &shop.glovesSlots, &shop.bootSlots}) {
        ASSERT_FALSE(list->empty());
        EXPECT_EQ(list->front()->currentStatus, GameManager::EQUIPED);
        // The second slot is read directly, so every list needs at least two items. Its status
        // shows that only the first item is given for free.
        EXPECT_EQ((*list)[1]->currentStatus, GameManager::CAN_BUY);
    }
    EXPECT_EQ(inventory.equipedCar, data.trucks.trucks.front());
    EXPECT_FLOAT_EQ(inventory.currentEarning, data.trucks.earningValues.front());
    EXPECT_EQ(scene.truckShop->fireTruckSlots.front()->currentStatus, GameManager::EQUIPED);
    ASSERT_EQ(scene.truckShop->cars.size(), data.trucks.trucks.size());
    EXPECT_TRUE(scene.truckShop->activeCar->activeSelf());
}

TEST_F(MainMenuSceneTest, ClothingSlotPressedTwiceBuysAndWearsWithTheExactPrice) {
    const auto& masks = data.clothing.Items(CharacterPart_SO::MASK);
    // The player gets exactly the price, so the purchase must leave 0. A shop that asked for more
    // than the price would refuse it.
    GiveGold(masks[1]->Price());
    Press(scene.startButton);
    scene.clothingShop->EnterMenu(scene.firefighter.Get());
    // Opening a category may preview an item but must not pay for one, which the gold check that
    // follows confirms.
    Press(scene.clothCategoryButtons[CharacterPart_SO::MASK]);
    ASSERT_EQ(scene.menu->gold, masks[1]->Price()) << "opening a category never buys";

    game::Slot& second = *scene.clothingShop->maskSlots[1];
    Press(second);
    EXPECT_EQ(second.currentStatus, GameManager::CAN_BUY) << "the first press only previews";
    Press(second);
    EXPECT_EQ(scene.menu->gold, 0);
    EXPECT_EQ(second.currentStatus, GameManager::EQUIPED);
    // The item worn before drops back to BOUGHT, so it remains owned and can be put on again
    // without paying.
    EXPECT_EQ(scene.clothingShop->maskSlots[0]->currentStatus, GameManager::BOUGHT);
    EXPECT_EQ(game::Inventory::Instance()->maskTemplate, masks[1]);
    // The gold is read back from the save as well, because a purchase known only to the menu would
    // be lost on the next start.
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, 0);

    Press(scene.clothExitButton);
    EXPECT_FALSE(scene.clothingShop->characterSelection->activeSelf());
    EXPECT_TRUE(scene.clothingShop->playerRoaming->activeSelf());
}

TEST_F(MainMenuSceneTest, TruckSlotPressedTwiceBuysAndPutsItInUse) {
    const auto& trucks = data.trucks.trucks;
    GiveGold(trucks[1]->price);
    Press(scene.startButton);
    scene.truckShop->EnterMenu();
    game::Slot& second = *scene.truckShop->fireTruckSlots[1];
    // As with clothes, the first press selects the truck and the second one pays for it and puts
    // it in use.
    Press(second);
    Press(second);
    EXPECT_EQ(scene.menu->gold, 0);
    EXPECT_EQ(second.currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(game::Inventory::Instance()->equipedCar, trucks[1]);
    // The earning value shares its index with the truck list, so changing trucks has to change
    // both.
    EXPECT_FLOAT_EQ(game::Inventory::Instance()->currentEarning, data.trucks.earningValues[1]);

    // Browsing moves on from truck 1, which was just bought, to truck 2, so the data needs at
    // least three trucks.
    Press(scene.truckNextButton);
    EXPECT_EQ(scene.truckShop->carIndex, 2);
    Press(scene.truckExitButton);
    EXPECT_EQ(game::Inventory::Instance()->equipedCar, trucks[1])
        << "leaving on a truck not owned keeps the one in use";
}

TEST_F(MainMenuSceneTest, MissionMapOffersANewMissionAndItsMarkerChoosesIt) {
    Press(scene.startButton);
    EXPECT_TRUE(scene.menu->lobbyCanvas->activeSelf());
    EXPECT_TRUE(scene.movement->enabled());
    // There is a marker for each mission in the data, whether or not it is on offer.
    ASSERT_EQ(scene.missionMarkers.size(), data.missions.quests.size());
    Press(scene.mapButton);
    ASSERT_TRUE(scene.missionMap->activeSelf());

    engine::Ref<engine::Button> offered;
    for (const auto& marker : scene.missionMarkers) {
        const auto quest = marker->GetComponent<game::QuestUIItem>()->currentQuest;
        if (quest->questStatus == game::QuestSystem::newQuest) {
            EXPECT_TRUE(marker->gameObject()->activeSelf());
            // Keeps the first match and ignores later ones, while the loop goes on to check that
            // every new mission's marker is showing.
            offered = offered ? offered : marker;
        }
    }
    // With no new mission there would be nothing to press, and the checks below would read through
    // an empty reference.
    ASSERT_TRUE(offered);
    Press(offered);
    EXPECT_EQ(game::Inventory::Instance()->selectedQuest,
              offered->GetComponent<game::QuestUIItem>()->currentQuest);
    EXPECT_TRUE(scene.menu->infoQuestMenu->activeSelf());
    EXPECT_FALSE(scene.menu->infoQuestMenu->GetComponentInChildren<engine::TextLabel>()->text.empty());
}

TEST_F(MainMenuSceneTest, MapMarkersPointWhereTheirSitesBurnInTheCity) {
    Press(scene.startButton);
    Press(scene.mapButton);
    // Planned from the fixed seed and the same data, which gives the site positions to measure the
    // pins against.
    const content::CityLayout city = content::CityWorld::Plan(content::CityWorld::kSeed, data);
    const engine::Rect plan =
        scene.missionMap->transform()->Find("City Plan")->GetComponent<engine::RectTransform>()->screenRect();
    // The two halves of the comparison for one mission: where its marker points on the screen and
    // where its site stands in the city.
    struct Pin {
        engine::Vector2 tip;
        engine::Vector3 site;
    };
    std::vector<Pin> pins;
    for (const auto& marker : scene.missionMarkers) {
        const int number = marker->GetComponent<game::QuestUIItem>()->currentQuest->questIndex;
        // Sites are matched by mission number and not by position in the list, so the two lists
        // may be in different orders.
        const auto site =
            std::find_if(city.sites.begin(), city.sites.end(),
                         [number](const content::CityLayout::Site& s) { return s.questIndex == number; });
        ASSERT_NE(site, city.sites.end()) << "mission " << number;
        const engine::Rect rect = marker->GetComponent<engine::RectTransform>()->screenRect();
        // A pin points with the middle of its bottom edge. A marker 40 wide at x 100, y 200 has
        // its tip at (120, 200).
        const engine::Vector2 tip{rect.center().x, rect.y};
        EXPECT_TRUE(plan.Contains(tip)) << "mission " << number;
        pins.push_back({tip, site->position});
    }
    // East in the city is right on the map and north is up, for every pair of sites apart.
    for (const Pin& a : pins) {
        // Pairs are visited in both orders, and a pin also meets itself, where the difference of 0
        // keeps it out of both checks.
        for (const Pin& b : pins) {
            // Sites closer than this are skipped, since their order on the map could turn on
            // rounding. Sites at x 10 and 50 must keep their order; sites at 10 and 11.5 are not
            // compared.
            if (std::abs(a.site.x - b.site.x) > 2.0f) {
                EXPECT_EQ(a.site.x < b.site.x, a.tip.x < b.tip.x);
            }
            // The city's ground plane is x and z, so z is what becomes height on the map.
            if (std::abs(a.site.z - b.site.z) > 2.0f) {
                EXPECT_EQ(a.site.z < b.site.z, a.tip.y < b.tip.y);
            }
        }
    }
}

// Half a pixel of slack absorbs rounding in the layout. Against an outer left edge at 100, an
// inner edge at 99.6 passes and one at 99.4 fails. The order of the arguments matters.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Edges that only touch do not count, so two buttons may sit flush against each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(MainMenuSceneTest, MissionCardStaysInTheMapAndTellsMetresFromTheStation) {
    // The size is global, so it is kept here and put back after the loop has tried the others.
    const glm::ivec2 before{engine::Screen::width(), engine::Screen::height()};
    const content::CityLayout city = content::CityWorld::Plan(content::CityWorld::kSeed, data);
    Press(scene.startButton);
    Press(scene.mapButton);
    engine::Ref<engine::Button> offered;
    for (const auto& marker : scene.missionMarkers) {
        // Takes the first marker that is showing and keeps it for the rest of the loop.
        offered = !offered && marker->gameObject()->activeSelf() ? marker : offered;
    }
    ASSERT_TRUE(offered);
    Press(offered);
    const game::QuestUIItem& chosen = *offered->GetComponent<game::QuestUIItem>();
    const auto site =
        std::find_if(city.sites.begin(), city.sites.end(),
                     [&](const content::CityLayout::Site& s) { return s.questIndex == chosen.questIndex(); });
    ASSERT_NE(site, city.sites.end());
    // The distance lies along the ground from the spawn position and leaves height out. A site 300
    // away in x and 400 in z gives 500, shown as "500 m"; lround takes 120.5 to 121.
    const float metres =
        std::hypot(site->position.x - city.spawnPosition.x, site->position.z - city.spawnPosition.z);
    EXPECT_EQ(chosen.questDistance->text, std::to_string(std::lround(metres)) + " m");

    const auto screenRect = [](const engine::Transform* node) {
        return node->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    };
    for (const glm::ivec2 size :
         {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1920, 1080}, glm::ivec2{1560, 720}}) {
        // The card stays open from one size to the next, so this also checks that an open card
        // follows a resize.
        engine::Screen::SetSize(size.x, size.y);
        Frames(2);
        const engine::Rect map = screenRect(scene.missionMap->transform());
        const engine::Transform* card = scene.menu->infoQuestMenu->transform();
        ASSERT_TRUE(scene.menu->infoQuestMenu->activeInHierarchy());
        EXPECT_TRUE(Inside(screenRect(card), map)) << size.x << "x" << size.y;
        EXPECT_TRUE(Inside(screenRect(scene.missionMap->transform()->Find("Legend")), map)) << size.x;
        EXPECT_TRUE(Inside(map, {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)}))
            << size.x;
        // The button that opened the map stays where it was, so a close button on top of it would
        // make one spot on the screen serve two purposes.
        const engine::Rect missions = screenRect(scene.mapButton->transform());
        // Paths from the map root. The first goes through the card, so the card must be a child of
        // the map named Mission Info.
        for (const char* close : {"Mission Info/Close Info", "Close Map"}) {
            const engine::Transform* button = scene.missionMap->transform()->Find(close);
            ASSERT_NE(button, nullptr) << close;
            EXPECT_FALSE(Overlap(screenRect(button), missions)) << close << " at " << size.x << "x" << size.y;
        }
        // The card's close button and the map's do different things, so they must not share any
        // area.
        EXPECT_FALSE(Overlap(screenRect(card->Find("Close Info")),
                             screenRect(scene.missionMap->transform()->Find("Close Map"))));
    }
    engine::Screen::SetSize(before.x, before.y);
}

TEST_F(MainMenuSceneTest, SettingsSlidersStoreTheirKeys) {
    Press(scene.startButton);
    Press(scene.settingsButton);
    ASSERT_TRUE(scene.menu->settingsMenu->activeSelf());
    ASSERT_EQ(scene.settingsTabs->tabButtons.size(), 2u);
    // The third slider sits on the second tab, so that tab has to be opened before the slider
    // counts as active in the hierarchy.
    scene.settingsTabs->OnTabSelected(scene.settingsTabs->tabButtons[1]);
    Frame();
    ASSERT_TRUE(scene.settingsSliders[2]->gameObject()->activeInHierarchy());
    // The value before anything has been stored. It is read before the loop below overwrites it.
    EXPECT_FLOAT_EQ(scene.settingsSliders[2]->value(), 70.0f);
    const std::pair<std::size_t, const char*> keys[] = {{0, "Sound"}, {1, "Music"}, {2, "CameraSpeed"}};
    for (const auto& [slider, key] : keys) {
        scene.settingsSliders[slider]->SetValue(35.0f);
        // The fallback of -1 cannot be mistaken for the value set, so a slider that stores
        // nothing, or uses another key, fails.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(key, -1.0f), 35.0f) << key;
    }
    // What gets stored is the index of the chosen option, here 1, and not a frame rate.
    Press(scene.graphics->fpsSettings[1]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FPS", -1), 1);
}

} // namespace
