/*
 * Runs the garage where fire trucks are browsed, bought and put into use. Start makes one hidden
 * copy of each truck and restores ownership from the save; carIndex then names the truck on view,
 * and the other methods work from it. Browsing swaps the shown copy and fills the stats panel,
 * whose sliders glide to the new values on the fixed update. Buying and equipping both go through
 * SpawnSavedCar, which shows the truck, makes it the one in use and saves that. cars,
 * fireTruckSlots and earningValues are read with the same index, so they must keep the same order.
 */
#include "game/progression/CarCustomization.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Find.h"
#include "engine/scene/Templates.h"
#include "engine/ui/EventSystem.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/Inventory.h"
#include "game/progression/LockedSlotFlash.h"
#include "game/progression/SaveSystem.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

namespace {
constexpr const char* kFirefighterTag = "FireFighter";

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    object->SetActive(active);
}
} // namespace

void CarCustomization::Start() {
    // Comes before the saves are read, so that the loop below sees whatever this call writes.
    SaveSystem::SaveStandardCar();
    engine::Transform* spot = carSpawner->transform();
    Inventory& inventory = *Inventory::Instance();
    bool truckInUse = false;
    for (std::size_t i = 0; i < fireTruckSlots.size(); ++i) {
        const FireTruckSaves saved = SaveSystem::FindFireTruckSaveByIndex(static_cast<int>(i));
        Slot& slot = *fireTruckSlots[i];
        engine::SceneObject* copy =
            engine::Instantiate(slot.Truck().truckTemplate, spot->position(),
                                engine::QuaternionMath::Euler(0.0f, -90.0f, 0.0f), spot);
        if (saved.purchased) {
            slot.UnlockSlot();
            if (saved.equiped) {
                // If the save marks more than one truck as equipped, carIndex and the inventory
                // end up with the last of them, and SpawnSavedCar clears the mark on the others.
                carIndex = saved.index;
                slot.EquipSlot();
                inventory.equipedCar = slot.firetruck_SO;
                truckInUse = true;
            }
        } else {
            slot.titleTMP->text = NumberFormat::N0(slot.Truck().price);
        }
        engine::Ref<CarPreparations> car = copy->GetComponent<CarPreparations>();
        car->bought = saved.purchased;
        copy->SetActive(false);
        // Added in slot order, purchased or not, so that cars[i] belongs to fireTruckSlots[i].
        cars.push_back(car);
    }
    if (!truckInUse && !fireTruckSlots.empty()) {
        // The mission start spawns the truck in use, so a save without one (its entry lost or not
        // owned) drives the first truck, which every player owns, and is saved so.
        engine::Log::Warning("Saved trucks had none in use; using the first truck and saving so");
        Slot& first = *fireTruckSlots.front();
        carIndex = 0;
        first.EquipSlot();
        inventory.equipedCar = first.firetruck_SO;
        cars.front()->bought = true;
        // Writes back the gold already in the save, so that repairing the truck entry leaves the
        // money as it was.
        SaveSystem::SavePurchasedCar(0, SaveSystem::CreateOrGetSaves().gold, GameManager::EQUIPED);
    }
    SpawnSavedCar();
}

void CarCustomization::FixedUpdate() {
    ElementLerpColor();
    // No truck is on view until Start has spawned one, and the sliders have nothing to show before
    // that.
    if (activeCar) {
        LerpChangeCarSliders();
    }
}

void CarCustomization::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kFirefighterTag)) {
        return;
    }
    EnterMenu();
    frameSlots = true;
}

// Puts the truck at carIndex into use if it is owned. If it is still for sale, the first truck is
// shown instead, while the inventory and the save keep the truck that was in use.
void CarCustomization::SpawnSavedCar() {
    HideCars();
    if (ValidIndex(carIndex) && CarAvailability(carIndex)) {
        Slot& slot = *fireTruckSlots[carIndex];
        // Whichever truck was in use before stops being shown as in use: only one truck is driven.
        UnequipSlots();
        activeCar = CarObject(carIndex);
        activeCar->SetActive(true);
        cars[carIndex]->bought = true;
        slot.EquipSlot();
        Inventory& inventory = *Inventory::Instance();
        // The earning multiplier and the truck data are the baseline for the comparison labels, so
        // they must change together.
        inventory.currentEarning = earningValues.at(carIndex);
        inventory.equipedCar = slot.firetruck_SO;
        SaveSystem::SavePurchasedCar(carIndex, MainMenu::Instance()->gold, slot.currentStatus);
        return;
    }
    carIndex = 0;
    activeCar = CarObject(0);
    activeCar->SetActive(true);
    cars.at(0)->bought = true;
}

void CarCustomization::CarSelection(int index) {
    if (!ValidIndex(index)) {
        engine::Log::Warning("CarSelection: no truck {}", index);
        return;
    }
    // Buying or equipping takes a press on the truck already on view. NextCar and PrevCar move
    // carIndex before calling here, so the index test holds for them too, and the name of the
    // selected control has to tell the cases apart.
    const bool secondPress = index == carIndex && engine::EventSystem::current().currentSelectedName().find(
                                                      kCategoryControl) != std::string::npos;
    if (secondPress) {
        const Slot& pressed = *fireTruckSlots[carIndex];
        if (pressed.currentStatus == GameManager::CAN_BUY) {
            BuyCar();
        }
        // pressed refers to the live slot, so this tests the status as BuyCar left it, not the one
        // from before the purchase.
        if (pressed.currentStatus == GameManager::BOUGHT) {
            EquipCar();
        }
    }
    // Goes by activeCar and not by carIndex, because NextCar and PrevCar have already moved
    // carIndex on to the new truck.
    if (engine::SceneObject* shown = activeCar.Get()) {
        shown->SetActive(false);
    }
    carIndex = index;
    activeCar = CarObject(index);
    engine::Transform* spot = carSpawner->transform();
    activeCar->transform()->SetPositionAndRotation(spot->position(), spot->rotation());
    // Called for its effect on the buttons. carIndex must be set first, as the price of a truck
    // for sale is looked up through it.
    CarAvailability(index);
    for (const engine::Ref<Slot>& slot : fireTruckSlots) {
        slot->SetHighlighted(false);
    }
    fireTruckSlots[index]->SetHighlighted(true);
    activeCar->SetActive(true);
    SetValuesToRightPanel();
}

void CarCustomization::NextCar() {
    // Wraps past the end: with five trucks, 4 goes to 0, and PrevCar takes 0 back to 4.
    carIndex = carIndex + 1 >= static_cast<int>(cars.size()) ? 0 : carIndex + 1;
    CarSelection(carIndex);
    CarAvailability(carIndex);
}

void CarCustomization::PrevCar() {
    carIndex = carIndex - 1 < 0 ? static_cast<int>(cars.size()) - 1 : carIndex - 1;
    CarSelection(carIndex);
    CarAvailability(carIndex);
}

// Refreshes the buttons and the slot as well as answering whether the truck is owned. The price is
// read through carIndex and not index, so both must name the same truck, as they do in the calls
// made here.
bool CarCustomization::CarAvailability(int index) {
    Slot& slot = *fireTruckSlots.at(index);
    switch (slot.currentStatus) {
    case GameManager::CAN_BUY:
        SetActive(equipButton, false);
        SetActive(buyButton, true);
        priceTMP->text = NumberFormat::N0(fireTruckSlots.at(carIndex)->Truck().price);
        return false;
    case GameManager::BOUGHT:
        SetActive(buyButton, false);
        SetActive(equipButton, true);
        slot.UnlockSlot();
        return true;
    case GameManager::EQUIPED:
    // A status other than the three named is treated as in use.
    default:
        SetActive(buyButton, false);
        SetActive(equipButton, false);
        slot.EquipSlot();
        return true;
    }
}

bool CarCustomization::CheckIfPreviousElementIsBoughtOrEquipped() const {
    // Truck 0 is owned from the first run on; nothing stands before it.
    if (carIndex <= 0 || carIndex > static_cast<int>(fireTruckSlots.size())) {
        return true;
    }
    // Trucks are sold in order: at carIndex 3, slot 2 must already be owned, whether or not it is
    // the one in use.
    return fireTruckSlots[carIndex - 1]->currentStatus != GameManager::CAN_BUY;
}

void CarCustomization::BuyCar() {
    const bool previousOwned = CheckIfPreviousElementIsBoughtOrEquipped();
    // Stays false when the previous truck is not owned, since SmoothGoldChange, which receives it,
    // is then not called.
    bool haveEnough = false;
    Slot& slot = *fireTruckSlots.at(carIndex);
    if (previousOwned) {
        MainMenu::Instance()->SmoothGoldChange(-slot.Truck().price, haveEnough);
    } else {
        // A flash under way keeps the slot it started on. The index below cannot go negative,
        // because truck 0 counts as having its predecessor owned and does not reach this branch.
        if (!lerpBuyButtonColorChanger) {
            imageForLerp = fireTruckSlots[carIndex - 1]->GetComponent<engine::Image>();
            lerpBuyButtonColorChanger = true;
        }
        SetActive(previousPurchaseWasntBought, true);
    }
    if (previousOwned && haveEnough) {
        HideCars();
        UnequipSlots();
        cars.at(carIndex)->bought = true;
        // SpawnSavedCar accepts an owned truck only, so the slot has to leave the for-sale status
        // first; otherwise the first truck would appear in place of the one just paid for.
        slot.EquipSlot();
        SpawnSavedCar();
    }
    CarAvailability(carIndex);
}

void CarCustomization::EquipCar() {
    HideCars();
    UnequipSlots();
    SpawnSavedCar();
    CarAvailability(carIndex);
}

void CarCustomization::SetValuesToRightPanel() {
    const Firetruck_SO& truck = fireTruckSlots.at(carIndex)->Truck();
    horsePowerText->text = "Horse power: " + std::to_string(truck.hp) + " HP";
    coinIncreaseText->text = "Coin increase: X" + NumberFormat::N1(earningValues.at(carIndex));
    torqueText->text = "Torque: " + std::to_string(truck.Torque) + " Nm";
    maxSpeedText->text = "Max speed: " + std::to_string(truck.speed) + " MPH";
    steeringText->text = "Steering: " + std::to_string(truck.carSteernig) + "\u00B0";
}

void CarCustomization::LerpChangeCarSliders() {
    const Firetruck_SO& selected = fireTruckSlots.at(carIndex)->Truck();
    const float selectedEarning = earningValues.at(carIndex);
    const float deltaTime = engine::Time::deltaTime();
    const auto sweep = [&](const engine::Ref<engine::Slider>& slider, float target) {
        // smoothingSpeed is a time in seconds, so a larger value is slower: with a maximum of 100,
        // a smoothingSpeed of 2 and a deltaTime of 0.02, the step is 1, and a sweep from 0 to 100
        // takes 2 seconds.
        const float step = slider->maxValue() / smoothingSpeed * deltaTime;
        slider->SetValue(engine::Mathf::MoveTowards(slider->value(), target, step));
    };
    sweep(coinIncreaseSlider, selectedEarning);
    sweep(torqueSlider, selected.Torque);
    sweep(steeringSlider, selected.carSteernig);
    sweep(maxSpeedSlider, static_cast<float>(selected.speed));
    sweep(horsePowerSlider, selected.hp);

    const Inventory& inventory = *Inventory::Instance();
    ChangePercentDifference(coinIncreasePercentTMP, inventory.currentEarning, selectedEarning, true);
    if (!inventory.equipedCar) {
        // Start normally prevents this by falling back to the first truck when the save has none
        // in use.
        throw engine::MissingReferenceError("no truck is in use to compare with");
    }
    const Firetruck_SO& inUse = *inventory.equipedCar;
    ChangePercentDifference(torquePercentTMP, inUse.Torque, selected.Torque, false);
    ChangePercentDifference(SteeringPercentTMP, inUse.carSteernig, selected.carSteernig, false);
    ChangePercentDifference(maxSpeedPercentTMP, static_cast<float>(inUse.speed),
                            static_cast<float>(selected.speed), false);
    ChangePercentDifference(horsePowerPercentTMP, inUse.hp, selected.hp, false);
}

void CarCustomization::ChangePercentDifference(const engine::Ref<engine::TextLabel>& percentText,
                                               float currentCarValue, float selectedCarValue,
                                               bool coinIncrease) {
    engine::Ref<engine::SceneObject> parent = percentText->gameObject()->Parent();
    // The parent carries the coloured image as well as the text, so hiding it removes both when
    // the two values are equal.
    parent->SetActive(currentCarValue != selectedCarValue);
    const float d = selectedCarValue - currentCarValue;
    engine::Ref<engine::Image>(parent->GetComponent<engine::Image>())->color =
        d < 0.0f ? engine::Color::Red() : engine::Color::Green();
    const std::string number = coinIncrease ? NumberFormat::F1(d) : NumberFormat::General(d);
    // A negative number brings its own minus, so just the plus has to be added: 1.0 in use against
    // 1.5 selected makes d 0.5, with a green image and a leading plus.
    percentText->text = (d < 0.0f ? "" : "+") + number + "%";
}

void CarCustomization::ElementLerpColor() {
    LockedSlotFlash::Step(lerpBuyButtonColorChanger, imageForLerp, reversingImageColor,
                          engine::Time::deltaTime());
}

void CarCustomization::EnterMenu() {
    UIManager& hud = *UIManager::Instance();
    hud.EnableDisableMinimap(false);
    hud.EnableDisableTopBar(true);
    SetActive(MainMenu::Instance()->carMark, false);
    SetActive(carSelection, true);
    SetActive(playerRoaming, false);
    cam_Car->gameObject()->SetActive(true);
    SpawnSavedCar();
    frameSlots = true;
}

void CarCustomization::ExitMenu(bool disableCars) {
    UIManager& hud = *UIManager::Instance();
    hud.EnableDisableMinimap(true);
    hud.EnableDisableTopBar(false);
    SetActive(MainMenu::Instance()->carMark, true);
    SetActive(carSelection, false);
    SetActive(playerRoaming, true);
    cam_Car->gameObject()->SetActive(false);
    engine::Ref<engine::SceneObject> firefighter = engine::Find::WithTag(kFirefighterTag);
    // The scene must hold an object with this tag that has a MovementInput, since both are used
    // without a check.
    engine::Ref<MovementInput>(firefighter->GetComponent<MovementInput>())->canControl = true;
    if (disableCars) {
        HideCars();
    }
    // Leaving with an owned truck on view puts that truck into use, even if it was just being
    // browsed.
    SpawnSavedCar();
    frameSlots = false;
}

void CarCustomization::ShowCategory() {
    // The camera's active state doubles as the open flag, so a second press closes the category
    // again.
    if (cam_Car->gameObject()->activeSelf()) {
        BackToCategories();
        return;
    }
    SetActive(startButton, false);
    cam_Car->gameObject()->SetActive(true);
}

void CarCustomization::BackToCategories() {
    // With the camera already off there is nothing to close, and a repeated call leaves the
    // buttons as they are.
    if (!cam_Car->gameObject()->activeSelf()) {
        return;
    }
    for (const engine::Ref<engine::SceneObject>& panel : equipments) {
        panel->SetActive(false);
    }
    SetActive(backButton, false);
    SetActive(startButton, true);
    SetActive(equipButton, false);
    SetActive(buyButton, false);
    cam_Car->gameObject()->SetActive(false);
}

engine::SceneObject* CarCustomization::CarObject(std::size_t index) const {
    // The checked access throws std::out_of_range for a bad index instead of reading past the
    // list.
    return cars.at(index)->gameObject();
}

void CarCustomization::HideCars() {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarObject(i)->SetActive(false);
    }
}

void CarCustomization::UnequipSlots() {
    for (const engine::Ref<Slot>& slot : fireTruckSlots) {
        // Trucks still for sale must be passed over, because UnlockSlot is also what Start uses to
        // mark a purchased truck.
        if (slot->currentStatus == GameManager::EQUIPED) {
            slot->UnlockSlot();
        }
    }
}

bool CarCustomization::ValidIndex(int index) const {
    // Both lists are checked because callers go on to index both. A negative index is refused
    // here, before it could turn into a huge unsigned one.
    return index >= 0 && index < static_cast<int>(cars.size()) &&
           index < static_cast<int>(fireTruckSlots.size());
}

} // namespace game
