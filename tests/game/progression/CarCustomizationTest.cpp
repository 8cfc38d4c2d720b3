/*
 * Drives the truck shop through its calls and compares the views of one state: models shown, slot
 * status, inventory and save. Cases that need a certain record write it before StartShop, because
 * the shop takes the owned trucks and the truck in use from the save. Selecting a truck only
 * previews it; a second press from a truck control, or leaving with an owned truck selected,
 * changes the truck in use. The last suite starts from damaged records and expects truck 0 to be
 * driven and saved.
 */
#include "game/progression/CarCustomization.h"

#include "GarageScene.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "game/firefighter/MovementInput.h"

#include <gtest/gtest.h>

using game::GameManager;

namespace {

class CarCustomizationTest : public garage::GarageTest {
protected:
    // Null until StartShop, which replaces it on each call.
    game::CarCustomization* shop = nullptr;

    // Any stored record has to be in place before this call. The frame runs here so that cases can
    // read slots, models and labels straight away.
    void StartShop() {
        shop = BuildTruckShop();
        Frame();
    }

    /// A record with trucks 0, 1 and those in `alsoOwned` owned and `inUse` the truck in use.
    static void StoreTrucks(int inUse, std::initializer_list<int> alsoOwned) {
        game::SaveSystem::SaveStandardCar();
        game::SaveSystem::SavePurchasedCar(1, 0, GameManager::BOUGHT);
        for (int truck : alsoOwned) {
            game::SaveSystem::SavePurchasedCar(truck, 0, GameManager::BOUGHT);
        }
        // Written last, over an entry that may already be stored as BOUGHT: StoreTrucks(1, {3})
        // stores trucks 0, 1 and 3 as owned and then marks 1 as in use.
        game::SaveSystem::SavePurchasedCar(inUse, 0, GameManager::EQUIPED);
    }

    /// Selects `index` with a press from a control whose name marks it as a truck control.
    void PressFromTruckControl(int index) {
        // The focus must be set before CarSelection, since the focused control's name decides
        // whether a second press may buy.
        engine::EventSystem::current().SetSelectedGameObject(Make("TruckCategory next"));
        shop->CarSelection(index);
    }

    // Stops at the first entry marked equiped. Without one it gives -1, which matches no truck
    // index.
    int InUseInSave() const {
        for (const game::FireTruckSaves& entry : game::SaveSystem::CreateOrGetSaves().fireTruckSaves) {
            if (entry.equiped) {
                return entry.index;
            }
        }
        return -1;
    }

    // One flag for each truck in shop order, so comparing the whole vector also checks that the
    // other trucks are hidden.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& car : shop->cars) {
            shown.push_back(car->gameObject()->activeSelf());
        }
        return shown;
    }
};

TEST_F(CarCustomizationTest, FirstStartShowsTruckZeroOwnedAndInUse) {
    StartShop();
    // An assertion, because the lines below index cars and slots directly.
    ASSERT_EQ(shop->cars.size(), 4u);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(shop->activeCar.Get(), shop->cars[0]->gameObject());
    EXPECT_EQ(shop->cars[2]->transform()->parent(), shop->carSpawner->transform());
    EXPECT_TRUE(shop->cars[0]->bought);
    EXPECT_FALSE(shop->cars[1]->bought);
    EXPECT_EQ(shop->fireTruckSlots[0]->currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(shop->fireTruckSlots[1]->currentStatus, GameManager::CAN_BUY);
    const game::Inventory& inventory = *game::Inventory::Instance();
    EXPECT_FLOAT_EQ(inventory.currentEarning, 1.0f);
    EXPECT_EQ(inventory.equipedCar, trucks[0]);
    EXPECT_EQ(shop->fireTruckSlots[2]->priceTMP->text, "2,000");
    EXPECT_EQ(shop->fireTruckSlots[2]->titleTMP->text, "2,000") << "a truck not owned shows its price";
    EXPECT_EQ(shop->fireTruckSlots[0]->titleTMP->text, "Truck 0");
}

TEST_F(CarCustomizationTest, FirstStartOfTheMenuAndBothShopsStoresTheStartingRecord) {
    // Built without a frame of its own, so both shops get their first frame together inside
    // StartShop.
    BuildClothingShop();
    StartShop();
    // The whole text is compared, so the order of keys and entries counts as well: the clothing
    // entries run through cloth 3, 4, 1, 2, 0, 5, 6, each with item 0.
    EXPECT_EQ(Stored(), R"({"silver":0,"gold":0,"reputation":0,"lvl":1,"experience":0,"fireTruckSaves":[)"
                        R"({"index":0,"purchased":true,"equiped":true}],"clothSaves":[)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":3},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":4},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":1},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":2},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":0},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":5},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":6}]})");
}

TEST_F(CarCustomizationTest, NextAndPreviousWrapAround) {
    StartShop();
    // With four trucks the ends are 0 and 3: next from 3 gives 0 and previous from 0 gives 3. The
    // other two rows check a plain step of one.
    const struct {
        int from;
        bool next;
        int to;
    } cases[] = {{3, true, 0}, {0, false, 3}, {1, true, 2}, {2, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        shop->CarSelection(c.from);
        c.next ? shop->NextCar() : shop->PrevCar();
        EXPECT_EQ(shop->carIndex, c.to);
        EXPECT_EQ(shop->activeCar.Get(), shop->cars[c.to]->gameObject());
        const std::vector<bool> shown = Shown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1);
    }
}

TEST_F(CarCustomizationTest, SelectingShowsStatisticsAndDifferencesToTheTruckInUse) {
    // Truck 1 is in use and truck 3 owned as well, so selecting 3 compares it with 1 and offers
    // the equip button.
    StoreTrucks(1, {3});
    StartShop();
    ASSERT_EQ(shop->carIndex, 1);
    shop->CarSelection(3);
    Frame(0.02f);
    EXPECT_EQ(shop->horsePowerText->text, "Horse power: 450 HP");
    EXPECT_EQ(shop->torqueText->text, "Torque: 700 Nm");
    EXPECT_EQ(shop->maxSpeedText->text, "Max speed: 110 MPH");
    EXPECT_EQ(shop->steeringText->text, "Steering: 45\u00B0");
    EXPECT_EQ(shop->coinIncreaseText->text, "Coin increase: X2.5");
    // The percent sign follows a plain difference, not a ratio: +100% beside 450 HP means that
    // truck 1 has 350. The coin figure works alike, 2.5 against 1.5.
    EXPECT_EQ(shop->horsePowerPercentTMP->text, "+100%");
    EXPECT_EQ(shop->torquePercentTMP->text, "+200%");
    EXPECT_EQ(shop->coinIncreasePercentTMP->text, "+1.0%");
    EXPECT_TRUE(shop->equipButton->activeSelf()) << "owned, not in use";
    // The bar moves 1000 / 2 = 500 units a second, so one frame of 0.02 s brings it to 10 while
    // the label already shows 450.
    EXPECT_NEAR(shop->horsePowerSlider->value(), 1000.0f / 2.0f * 0.02f, 1e-3f)
        << "a bar sweeps its range in smoothingSpeed seconds";
}

TEST_F(CarCustomizationTest, LeavingWithAnOwnedSelectionMakesItTheTruckInUse) {
    // An owned truck 3 stays selected and becomes the one in use. If it is not owned, the shop
    // goes back to showing truck 0 while truck 1 stays in use, so the truck shown and the truck in
    // use can differ.
    const struct {
        bool selectedOwned;
        int shownAfter;
        int inUseAfter;
    } cases[] = {{true, 3, 3}, {false, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selectedOwned);
        // The first row stores truck 3 as owned and the second needs it unowned, so the stored
        // record is cleared between them.
        engine::PlayerPrefs::DeleteAll();
        if (c.selectedOwned) {
            StoreTrucks(1, {2, 3});
        } else {
            StoreTrucks(1, {2});
        }
        StartShop();
        auto* movement = firefighter->AddComponent<game::MovementInput>();
        // Control is switched off beforehand, so finding canControl true after ExitMenu shows that
        // leaving gave it back.
        movement->SetEnabled(false);
        movement->canControl = false;
        shop->EnterMenu();
        EXPECT_TRUE(shop->carSelection->activeSelf());
        EXPECT_FALSE(menu->carMark->activeSelf());
        shop->CarSelection(3);
        shop->ExitMenu(false);
        EXPECT_TRUE(movement->canControl);
        EXPECT_TRUE(menu->carMark->activeSelf());
        EXPECT_FALSE(shop->carSelection->activeSelf());
        EXPECT_EQ(shop->carIndex, c.shownAfter);
        EXPECT_EQ(shop->activeCar.Get(), shop->cars[c.shownAfter]->gameObject());
        EXPECT_EQ(InUseInSave(), c.inUseAfter);
        EXPECT_EQ(game::Inventory::Instance()->equipedCar, trucks[c.inUseAfter]);
        const int equippedSlots = static_cast<int>(
            std::count_if(shop->fireTruckSlots.begin(), shop->fireTruckSlots.end(),
                          [](const auto& slot) { return slot->currentStatus == GameManager::EQUIPED; }));
        EXPECT_EQ(equippedSlots, 1);
        // The next row adds a shop and a movement component of its own, so this pair is removed
        // and a frame run before that.
        engine::Destroy(shop->gameObject());
        engine::Destroy(movement);
        Frame();
    }
}

TEST_F(CarCustomizationTest, ASecondPressFromATruckControlBuysAtTheExactPrice) {
    StartShop();
    // Exactly the price of truck 1, so the purchase has to succeed and leave 0.
    GiveGold(1000);
    shop->CarSelection(1);
    EXPECT_TRUE(shop->buyButton->activeSelf());
    EXPECT_EQ(shop->priceTMP->text, "1,000");
    // Truck 1 is already selected, so this is a second press too, but "Next" does not name a truck
    // control and the gold must stay at 1000.
    engine::EventSystem::current().SetSelectedGameObject(Make("Next"));
    shop->CarSelection(1);
    EXPECT_EQ(menu->gold, 1000) << "only truck controls buy on a second press";
    PressFromTruckControl(1);
    EXPECT_EQ(menu->gold, 0);
    // Buying also puts the truck to use: slot 1 goes straight from CAN_BUY to EQUIPED, and truck 0
    // falls back to BOUGHT.
    EXPECT_EQ(shop->fireTruckSlots[1]->currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(shop->fireTruckSlots[0]->currentStatus, GameManager::BOUGHT);
    EXPECT_EQ(InUseInSave(), 1);
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, 0);
    EXPECT_FLOAT_EQ(game::Inventory::Instance()->currentEarning, 1.5f);
    EXPECT_FALSE(shop->buyButton->activeSelf());
    EXPECT_FALSE(shop->equipButton->activeSelf());
}

TEST_F(CarCustomizationTest, BuyingPastAnUnownedTruckFlashesItAndBuysNothing) {
    StartShop();
    // Far more than the price of 2,000, so the refusal can only come from truck 1 not being owned
    // yet.
    GiveGold(100000);
    shop->CarSelection(2);
    shop->BuyCar();
    EXPECT_EQ(menu->gold, 100000);
    EXPECT_EQ(shop->fireTruckSlots[2]->currentStatus, GameManager::CAN_BUY);
    EXPECT_TRUE(shop->previousPurchaseWasntBought->activeSelf());
    EXPECT_TRUE(shop->lerpBuyButtonColorChanger);
    // The flashing image belongs to slot 1, the truck that has to be bought first, not to the
    // selected slot 2.
    EXPECT_EQ(shop->imageForLerp.Get(), shop->fireTruckSlots[1]->GetComponent<engine::Image>());
    EXPECT_EQ(InUseInSave(), 0);
}

TEST_F(CarCustomizationTest, DifferenceLabelsShowTheSignedDifference) {
    StartShop();
    // Coin differences keep one decimal and the others none: 1.0 to 1.5 gives "+0.5%", 500 to 400
    // gives "-100%". Equal values still write "+0%", but the label's parent is hidden.
    const struct {
        float current, selected;
        bool coinIncrease;
        bool shown;
        const char* text;
        engine::Color colour;
    } cases[] = {
        {1.0f, 1.5f, true, true, "+0.5%", engine::Color::Green()},
        {500.0f, 400.0f, false, true, "-100%", engine::Color::Red()},
        {300.0f, 350.0f, false, true, "+50%", engine::Color::Green()},
        {80.0f, 80.0f, false, false, "+0%", engine::Color::Green()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextLabel* label = DifferenceLabel("difference");
        shop->ChangePercentDifference(label, c.current, c.selected, c.coinIncrease);
        // Visibility and colour are set on the label's parent, so both are read there and only the
        // text from the label itself.
        engine::SceneObject* parent = label->gameObject()->Parent();
        EXPECT_EQ(parent->activeSelf(), c.shown);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(parent->GetComponent<engine::Image>()->color, c.colour);
    }
}

TEST_F(CarCustomizationTest, ShowCategoryTogglesTheShopCamera) {
    StartShop();
    shop->ShowCategory();
    EXPECT_TRUE(shop->cam_Car->gameObject()->activeSelf());
    EXPECT_FALSE(shop->startButton->activeSelf());
    // The same call closes what the first one opened, so the camera and the start button swap
    // back.
    shop->ShowCategory();
    EXPECT_FALSE(shop->cam_Car->gameObject()->activeSelf());
    EXPECT_TRUE(shop->startButton->activeSelf());
    EXPECT_FALSE(shop->equipments[0]->activeSelf());
}

// Each parameter is the truck list of a record that names no usable truck in use.
class NoTruckInUseTest : public CarCustomizationTest,
                         public testing::WithParamInterface<std::vector<game::FireTruckSaves>> {};

TEST_P(NoTruckInUseTest, TheFirstTruckIsDrivenAndSavedSo) {
    game::SaveData record(0, 0, 0, 1, 0);
    record.fireTruckSaves = GetParam();
    game::SaveSystem::SaveData(record);
    // Opened before the shop starts, so that the message logged during the start is counted.
    engine::LogCapture log;
    StartShop();
    EXPECT_EQ(game::Inventory::Instance()->equipedCar, trucks[0]);
    EXPECT_EQ(shop->fireTruckSlots[0]->currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(shop->activeCar.Get(), shop->cars[0]->gameObject());
    // The fallback is written back to the save as well, with truck 0 marked as purchased even
    // where the record said otherwise.
    EXPECT_EQ(InUseInSave(), 0);
    EXPECT_TRUE(game::SaveSystem::FindFireTruckSaveByIndex(0).purchased);
    EXPECT_EQ(log.Count("none in use"), 1);
}

// Fields are index, purchased and equiped. In turn: truck 0 neither owned nor in use, two owned
// trucks with none in use, truck 0 in use but not owned, and an entry in use whose index 9 lies
// beyond the four trucks.
INSTANTIATE_TEST_SUITE_P(
    DamagedSaves, NoTruckInUseTest,
    testing::Values(std::vector<game::FireTruckSaves>{{0, false, false}},
                    std::vector<game::FireTruckSaves>{{0, true, false}, {1, true, false}},
                    std::vector<game::FireTruckSaves>{{0, false, true}},
                    std::vector<game::FireTruckSaves>{{0, true, false}, {9, true, true}}));

} // namespace
