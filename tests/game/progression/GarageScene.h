/*
 * Builds the scene that the garage shop tests run in. SetUp creates the firefighter, the catalogue
 * of clothes and trucks, and the menu, but no shop; a test calls BuildClothingShop or
 * BuildTruckShop itself, so it can change the catalogue or the save first. Both builders fill the
 * shop's fields by hand, and the shop starts in the next frame, which the test has to run. Slots
 * and catalogue share the same item objects, so worn and offered items can be compared by
 * identity. Names tie items to models: a refTitle is looked up among the firefighter's parts.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Templates.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/progression/CarCustomization.h"
#include "game/progression/CharacterCustomization.h"
#include "game/progression/LockedSlotFlash.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/Slot.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/MainMenu.h"
#include "packages/camera_rig/FixedCamera.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "support/TestWorld.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace garage {

using game::CharacterPart_SO;

/// Items per clothing category in the test catalogue; helmets need four for the textured variant.
inline constexpr int kItemsPerCategory = 4;

/// The garage of the main menu as the shops need it: a firefighter with its body-part models, the
/// clothing shop with seven categories of four items and its statistics panel, the truck shop with
/// four trucks at a display spot, and the menu's markers.
///
/// Clothing item i of every category costs 100 × i and has the statistics
/// (fire, thermal, filtering, reserve) = (10 + 10i, 5 + 5i, 4 + 2i, 2 + i) unless a test changes them
/// before the shops start.
class GarageTest : public testing_support::WorldTest {
protected:
    // Handles into a built shop. The slots and icons sit below the shop's object, so the pointers
    // must not be used once that object is destroyed. A slot's place in its vector equals its item
    // index.
    struct ClothingShop {
        game::CharacterCustomization* shop = nullptr;
        std::map<CharacterPart_SO::Cloth, std::vector<game::Slot*>> slots;
        std::map<CharacterPart_SO::Cloth, engine::Image*> icons;
    };

    engine::SceneObject* firefighter = nullptr;
    game::GlobalResistance* resistance = nullptr;
    game::MainMenu* menu = nullptr;
    // Holds only the parts that have a renderer; the masks and helmet0 to helmet2 are plain
    // objects and are reached through Model.
    std::map<std::string, engine::MeshRenderer*> bodyParts;
    // The slots point to these same records, so a statistic changed here before the shop starts is
    // the one the shop reads.
    std::map<CharacterPart_SO::Cloth, std::vector<std::shared_ptr<CharacterPart_SO>>> catalogue;
    std::vector<std::shared_ptr<game::Firetruck_SO>> trucks;

    void SetUp() override {
        BuildFirefighter();
        BuildCatalogue();
        engine::SceneObject* menuObject = Make("Main Menu");
        // The menu stays inactive until both markers are set, so it does not wake with empty
        // fields.
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<game::MainMenu>();
        menu->clothesMark = Make("clothes mark");
        menu->carMark = Make("car mark");
        menuObject->SetActive(true);
    }

    // Returns the raw stored text, so one comparison before and after an action shows whether
    // anything in the record changed.
    static std::string Stored() { return engine::PlayerPrefs::GetString(game::SaveSystem::kSavesKey); }

    /// Puts `gold` into the record and the menu's balance.
    void GiveGold(int gold) {
        // Reads the record, changes the gold and writes it back, which keeps the clothing entries.
        // The menu holds its own balance, so both have to be set or they would disagree.
        game::SaveData saves = game::SaveSystem::CreateOrGetSaves();
        saves.gold = gold;
        game::SaveSystem::SaveData(saves);
        menu->gold = gold;
    }

    // Gives the refTitle of item i, and the names have to match the objects made in
    // BuildFirefighter. Cylinder, gloves and boots use one model for their four items, so there
    // only the texture tells items apart.
    static std::string ModelFor(CharacterPart_SO::Cloth cloth, int i) {
        switch (cloth) {
        case CharacterPart_SO::MASK:
            return "mask" + std::to_string(i);
        case CharacterPart_SO::OXIGEN_CYLINDER:
            return "Sk_Firefighter_Respiratory_system.balon";
        case CharacterPart_SO::HELMETS:
            // Items 0 to 2 have their own models, helmet0 to helmet2; item 3 is the one that falls
            // on the shared helmet05.
            return i >= 3 ? "helmet05" : "helmet" + std::to_string(i);
        case CharacterPart_SO::TORSO:
            // Alternates between the two body models: items 0 and 2 use the standard one, 1 and 3
            // the new one. Neighbouring items therefore exercise the switch between models.
            return i % 2 == 0 ? "Sk_Firefighter_Torso" : "Sk_Firefighter_NewTorso";
        case CharacterPart_SO::LEGS:
            return i % 2 == 0 ? "Sk_Firefighter_Leg" : "Sk_Firefighter_NewLeg";
        case CharacterPart_SO::GLOVES:
            return "Standart_gloves";
        case CharacterPart_SO::BOOTS:
        default:
            return "Standart_boots";
        }
    }

    // The name has to belong to an existing part, because the result of Find is dereferenced
    // without a check.
    engine::SceneObject* Model(const std::string& name) const {
        return firefighter->transform()->Find(name)->gameObject();
    }

    // Works only for parts listed in bodyParts; at() throws for a name such as mask0, which has no
    // renderer.
    std::shared_ptr<engine::Texture> BaseMapOf(const std::string& model) const {
        return bodyParts.at(model)->material()->GetTexture("_BaseMap");
    }

    /// Builds the clothing shop over the catalogue; it starts at the next frame.
    ClothingShop BuildClothingShop() {
        ClothingShop built;
        engine::SceneObject* shopObject = Make("Clothes Shop");
        built.shop = shopObject->AddComponent<game::CharacterCustomization>();
        game::CharacterCustomization& shop = *built.shop;
        // Points at the shop's own slot lists, so the loop below fills them in place. The order
        // here is also the order in which the panels enter shop.equipments.
        const std::array<std::pair<CharacterPart_SO::Cloth, std::vector<engine::Ref<game::Slot>>*>, 7> lists{{
            {CharacterPart_SO::MASK, &shop.maskSlots},
            {CharacterPart_SO::OXIGEN_CYLINDER, &shop.oxigen_cylinderSlots},
            {CharacterPart_SO::HELMETS, &shop.helmetSlots},
            {CharacterPart_SO::TORSO, &shop.torsoSlots},
            {CharacterPart_SO::LEGS, &shop.legsSlots},
            {CharacterPart_SO::GLOVES, &shop.glovesSlots},
            {CharacterPart_SO::BOOTS, &shop.bootSlots},
        }};
        const std::map<CharacterPart_SO::Cloth, engine::Ref<engine::Image>*> icons{
            {CharacterPart_SO::MASK, &shop.maskIcon},
            {CharacterPart_SO::OXIGEN_CYLINDER, &shop.oxygen_CylinderIcon},
            {CharacterPart_SO::HELMETS, &shop.helmetIcon},
            {CharacterPart_SO::TORSO, &shop.torsoIcon},
            {CharacterPart_SO::LEGS, &shop.legsIcon},
            {CharacterPart_SO::GLOVES, &shop.gloveIcon},
            {CharacterPart_SO::BOOTS, &shop.bootIcon}};
        engine::SceneObject* view = Make("Character Selection", shopObject);
        for (const auto& [cloth, list] : lists) {
            engine::SceneObject* panel = Make("panel " + std::to_string(cloth), view);
            shop.equipments.emplace_back(panel);
            for (int i = 0; i < kItemsPerCategory; ++i) {
                game::Slot* slot = MakeSlot(panel, i);
                // The item is set before the slot is activated, so the slot does not wake without
                // one. The same record stays in the catalogue for the checks.
                slot->cloth_SO = catalogue.at(cloth)[i];
                list->emplace_back(slot);
                built.slots[cloth].push_back(slot);
                slot->gameObject()->SetActive(true);
            }
            engine::Image* icon = Make("icon " + std::to_string(cloth), view)->AddComponent<engine::Image>();
            *icons.at(cloth) = icon;
            built.icons[cloth] = icon;
        }
        shop.characterSelection = view;
        // Hidden only after the loop, so the slots are activated while their view is still on.
        // Tests rely on it being off at the start, since entering the shop has to turn it on.
        view->SetActive(false);
        shop.playerRoaming = Make("Player Roaming");
        engine::SceneObject* freeLook = Make("free look");
        shop.camFreeLook = freeLook->AddComponent<camera_rig::OrbitCamera>();
        // A child of the firefighter, so the local height that the shop sets is measured from the
        // character and not from the world origin.
        shop.cameraLookingObject = Make("look target", firefighter)->transform();
        engine::SceneObject* shopCamera = Make("shop camera");
        shop.cam_Character = shopCamera->AddComponent<camera_rig::FixedCamera>();
        // Starts off, so a test can see that entering the shop switches it on.
        shopCamera->SetActive(false);
        shop.buyButton = Make("buy");
        shop.goNextButton = Make("wear");
        shop.backButton = Make("back");
        shop.startButton = Make("start");
        shop.generalEquipment = Make("overview");
        // The label is a child of the buy button and is therefore shown and hidden with it.
        shop.priceTMP = Make("price", shop.buyButton.Get())->AddComponent<engine::TextLabel>();
        shop.previousPurchaseWasntBought = Make("buy the one before first");
        // Off from the start, so finding it active proves that a purchase was refused.
        shop.previousPurchaseWasntBought->SetActive(false);
        BuildStatisticsPanel(shop);
        return built;
    }

    /// Builds the truck shop with four trucks; it starts at the next frame.
    game::CarCustomization* BuildTruckShop(std::vector<float> earnings = {1.0f, 1.5f, 2.0f, 2.5f}) {
        engine::SceneObject* shopObject = Make("Truck Shop");
        auto* shop = shopObject->AddComponent<game::CarCustomization>();
        shop->carSpawner = Make("display spot");
        shop->carSpawner->transform()->SetPosition({5.0f, 0.0f, 3.0f});
        // The default has one value per truck, four in total; a test can pass another list.
        shop->earningValues = std::move(earnings);
        engine::SceneObject* panel = Make("trucks panel", shopObject);
        for (std::size_t i = 0; i < trucks.size(); ++i) {
            game::Slot* slot = MakeSlot(panel, static_cast<int>(i));
            // As with the clothes, the record goes in before the slot is activated. The slot's
            // index equals the truck's place in the list.
            slot->firetruck_SO = trucks[i];
            shop->fireTruckSlots.emplace_back(slot);
            slot->gameObject()->SetActive(true);
        }
        // The trucks share a single panel, unlike the clothes with one panel per category.
        shop->equipments = {panel};
        shop->buyButton = Make("truck buy");
        shop->equipButton = Make("truck use");
        shop->backButton = Make("truck back");
        shop->startButton = Make("truck start");
        shop->priceTMP = Make("truck price", shop->buyButton.Get())->AddComponent<engine::TextLabel>();
        shop->previousPurchaseWasntBought = Make("truck notice");
        shop->previousPurchaseWasntBought->SetActive(false);
        shop->carSelection = Make("Car Selection");
        shop->playerRoaming = Make("Roaming");
        engine::SceneObject* camera = Make("truck camera");
        shop->cam_Car = camera->AddComponent<camera_rig::OrbitCamera>();
        camera->SetActive(false);
        shop->horsePowerText = Label("hp text");
        shop->torqueText = Label("torque text");
        shop->steeringText = Label("steering text");
        shop->coinIncreaseText = Label("coin text");
        shop->maxSpeedText = Label("speed text");
        // The ranges leave room above the largest test values: speed 110 of 200, torque 700 of
        // 2000, steering 45 of 90, default earnings 2.5 of 5 and power 450 of 1000. Larger test
        // values need larger ranges.
        shop->maxSpeedSlider = Bar("speed bar", 200.0f);
        shop->torqueSlider = Bar("torque bar", 2000.0f);
        shop->steeringSlider = Bar("steering bar", 90.0f);
        shop->coinIncreaseSlider = Bar("coin bar", 5.0f);
        shop->horsePowerSlider = Bar("hp bar", 1000.0f);
        shop->coinIncreasePercentTMP = DifferenceLabel("coin diff");
        shop->torquePercentTMP = DifferenceLabel("torque diff");
        shop->SteeringPercentTMP = DifferenceLabel("steering diff");
        shop->maxSpeedPercentTMP = DifferenceLabel("speed diff");
        shop->horsePowerPercentTMP = DifferenceLabel("hp diff");
        return shop;
    }

    /// A label inside a parent object that carries an image, as the difference labels sit.
    engine::TextLabel* DifferenceLabel(const std::string& name) {
        // The parent starts inactive, which hides the label inside it until the parent is switched
        // on.
        engine::SceneObject* background = Make(name + " background");
        background->AddComponent<engine::Image>();
        background->SetActive(false);
        return Make(name, background)->AddComponent<engine::TextLabel>();
    }

    engine::TextLabel* Label(const std::string& name) {
        return Make(name)->AddComponent<engine::TextLabel>();
    }

    engine::Slider* Bar(const std::string& name, float max) {
        auto* slider = Make(name)->AddComponent<engine::Slider>();
        slider->SetMaxValue(max);
        return slider;
    }

private:
    void BuildFirefighter() {
        firefighter = Make("Firefighter");
        // Set on the character so it can be found by tag instead of being handed to the shops.
        firefighter->SetTag("FireFighter");
        resistance = firefighter->AddComponent<game::GlobalResistance>();
        for (const char* name : {"Sk_Firefighter_Torso", "Sk_Firefighter_Leg",
                                 "Sk_Firefighter_Respiratory_system.balon", "Sk_Firefighter_NewTorso",
                                 "Sk_Firefighter_NewLeg", "Standart_boots", "Standart_gloves", "helmet05"}) {
            auto* renderer = Make(name, firefighter)->AddComponent<engine::MeshRenderer>();
            // Each part gets a material of its own. With a shared one, a texture put on one model
            // would appear on the others and the checks on untouched models would mean nothing.
            renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
            bodyParts[name] = renderer;
        }
        // These start switched off, so a mask or helmet found active was turned on by the shop.
        for (int i = 0; i < 3; ++i) {
            Make("mask" + std::to_string(i), firefighter)->SetActive(false);
            Make("helmet" + std::to_string(i), firefighter)->SetActive(false);
        }
        // Made apart from the loop because there are four mask models but only three numbered
        // helmets; the fourth helmet item uses helmet05.
        Make("mask3", firefighter)->SetActive(false);
    }

    void BuildCatalogue() {
        for (int c = CharacterPart_SO::MASK; c <= CharacterPart_SO::BOOTS; ++c) {
            const auto cloth = static_cast<CharacterPart_SO::Cloth>(c);
            for (int i = 0; i < kItemsPerCategory; ++i) {
                // Category and index together make the name unique, for example the category's
                // number followed by .2 for its third item, so a failed comparison of sprites or
                // titles shows which item was involved.
                const std::string name = std::to_string(c) + "." + std::to_string(i);
                CharacterPart_SO::Definition definition;
                // Item 0 costs nothing and item 3 costs 300.
                definition.price = 100 * i;
                definition.title = "item " + name;
                definition.description = "Item " + name;
                definition.refTitle = ModelFor(cloth, i);
                // The textures are the same white, so tests tell them apart by object and not by
                // colour.
                definition.texture = engine::Texture::Solid("texture " + name, engine::Color::White());
                definition.sprite = engine::Sprite{"sprite " + name};
                auto item = std::make_shared<CharacterPart_SO>(definition);
                item->clothType = cloth;
                // Item 1 gets 20, 10, 6 and 3; item 3 gets 40, 20, 10 and 5. The steps differ per
                // statistic, so values mixed up between two of them change the totals.
                item->fireResistance = 10.0f + 10.0f * static_cast<float>(i);
                item->thermalInsulation = 5.0f + 5.0f * static_cast<float>(i);
                item->oxygenFiltering = 4.0f + 2.0f * static_cast<float>(i);
                item->oxygenReserve = 2.0f + static_cast<float>(i);
                catalogue[cloth].push_back(item);
            }
        }
        // Truck 0 is free and the values grow with the index: truck 3 costs 3000 and has speed
        // 110, steering 45, torque 700 and 450 hp. The narrow field types hold these values
        // without loss.
        for (int i = 0; i < 4; ++i) {
            auto truck = std::make_shared<game::Firetruck_SO>();
            truck->index = i;
            truck->title = "Truck " + std::to_string(i);
            truck->price = 1000 * i;
            truck->speed = 80 + 10 * i;
            truck->carSteernig = static_cast<std::uint8_t>(30 + 5 * i);
            truck->Torque = static_cast<std::int16_t>(400 + 100 * i);
            truck->hp = static_cast<std::int16_t>(300 + 50 * i);
            truck->truckTemplate = "test truck " + std::to_string(i);
            // The factory captures this fixture and the index by value, so it may run only while
            // the test object exists. It builds a truck each time the template is asked for by
            // name.
            engine::TemplateRegistry::Get().Register(truck->truckTemplate.name(),
                                                     [this, i] { return MakeTruck(i); });
            trucks.push_back(truck);
        }
    }

    // Builds a truck with the parts wired here: a vehicle controller, an orbit camera and two
    // doors. Each call makes new objects, so changes to one copy do not reach another.
    engine::SceneObject* MakeTruck(int i) {
        engine::SceneObject* root = Make("truck copy " + std::to_string(i));
        root->AddComponent<vehicle::VehicleController>();
        auto* car = root->AddComponent<game::CarPreparations>();
        car->tpsCamera = Make("tps camera", root)->AddComponent<camera_rig::OrbitCamera>();
        for (int door = 0; door < 2; ++door) {
            engine::SceneObject* doorObject = Make("door" + std::to_string(door), root);
            // Each door is marked by tag and also listed in car->doors, so it can be found either
            // way.
            doorObject->SetTag("Door");
            doorObject->AddComponent<game::CarPartProperties>();
            car->doors.emplace_back(doorObject->transform());
        }
        return root;
    }

    /// An inactive slot with its backgrounds, labels, icon and selection frame; the caller activates it
    /// once its item is set.
    game::Slot* MakeSlot(engine::SceneObject* panel, int index) {
        engine::SceneObject* object = Make("slot " + std::to_string(index), panel);
        object->SetActive(false);
        // The flash ends on this colour, so a slot that starts with it looks the same before and
        // after.
        object->AddComponent<engine::Image>()->color = game::LockedSlotFlash::kBaseColor;
        auto* slot = object->AddComponent<game::Slot>();
        slot->index = index;
        slot->moneyBackground = Make("money", object);
        slot->equipAvailabilityBackground = Make("available", object);
        slot->equipedBackground = Make("equiped", object);
        // With the other two backgrounds off, only the money background shows, which is the look
        // of an item not yet bought. A worn item has to switch it off and equipedBackground on.
        slot->equipAvailabilityBackground->SetActive(false);
        slot->equipedBackground->SetActive(false);
        slot->titleTMP = Make("title", object)->AddComponent<engine::TextLabel>();
        slot->descriptionTMP = Make("description", object)->AddComponent<engine::TextLabel>();
        slot->priceTMP = Make("price", object)->AddComponent<engine::TextLabel>();
        slot->icon = Make("icon", object)->AddComponent<engine::Image>();
        slot->outline = Make("outline", object)->AddComponent<engine::Image>();
        return slot;
    }

    void BuildStatisticsPanel(game::CharacterCustomization& shop) {
        // Puts the pulsing animation on the same object as the label, so it can be reached from
        // the label the shop is given.
        const auto pulsing = [this](const std::string& name) {
            engine::SceneObject* object = Make(name);
            auto* label = object->AddComponent<engine::TextLabel>();
            object->AddComponent<game::TextPulsingAnimation>();
            return label;
        };
        const auto fill = [this](const std::string& name) {
            return Make(name)->AddComponent<engine::Image>();
        };
        // The highest totals stay far below 400: seven items at index 3 reach 280 fire, 140
        // thermal, 70 filtering and 35 reserve.
        shop.fireSlider = Bar("fire slider", 400.0f);
        shop.thermalSlider = Bar("thermal slider", 400.0f);
        shop.filteringSlider = Bar("filtering slider", 400.0f);
        shop.reserveSlider = Bar("reserve slider", 400.0f);
        shop.fireTMP = pulsing("fire label");
        shop.thermalTMP = pulsing("thermal label");
        shop.filteringTMP = pulsing("filtering label");
        shop.reserveTMP = pulsing("reserve label");
        shop.fireFill = fill("fire fill");
        shop.thermalFill = fill("thermal fill");
        shop.filteringFill = fill("filtering fill");
        shop.reserveFill = fill("reserve fill");
        shop.fireLowerFill = fill("fire lower fill");
        shop.thermalLowerFill = fill("thermal lower fill");
        shop.filteringLowerFill = fill("filtering lower fill");
        shop.reserveLowerFill = fill("reserve lower fill");
        // Empties the eight fills before the shop starts, so a filled bar seen later was set by
        // the shop.
        for (engine::Image* image :
             {shop.fireFill.Get(), shop.thermalFill.Get(), shop.filteringFill.Get(), shop.reserveFill.Get(),
              shop.fireLowerFill.Get(), shop.thermalLowerFill.Get(), shop.filteringLowerFill.Get(),
              shop.reserveLowerFill.Get()}) {
            image->SetFillAmount(0.0f);
        }
        // These labels sit inside hidden parents, unlike the pulsing ones above, which are visible
        // from the start.
        shop.firePercentTMP = DifferenceLabel("fire diff");
        shop.thermalPercentTMP = DifferenceLabel("thermal diff");
        shop.filteringPercentTMP = DifferenceLabel("filtering diff");
        shop.reservePercentTMP = DifferenceLabel("reserve diff");
    }
};

} // namespace garage
