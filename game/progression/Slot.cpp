/*
 * Drives one item button that serves both the clothing and the truck shop. Enabling it fills the
 * labels from whichever item is set, and clicks pass the slot's index to the matching shop
 * singleton. The unlock and equip calls switch the three backgrounds and the status together, so
 * the picture and the logic agree.
 */
#include "game/progression/Slot.h"

#include "engine/core/Errors.h"
#include "game/progression/CarCustomization.h"
#include "game/progression/CharacterCustomization.h"
#include "game/ui/NumberFormat.h"

namespace game {

const CharacterPart_SO& Slot::Cloth() const {
    if (!cloth_SO) {
        throw engine::MissingReferenceError("the slot on '" + name() + "' has no clothing item");
    }
    return *cloth_SO;
}

const Firetruck_SO& Slot::Truck() const {
    if (!firetruck_SO) {
        throw engine::MissingReferenceError("the slot on '" + name() + "' has no truck");
    }
    return *firetruck_SO;
}

void Slot::SelectCloth() {
    CharacterCustomization::Instance()->SelectCloth(index);
}

void Slot::SelectCar() {
    CarCustomization::Instance()->CarSelection(index);
}

// Sets all three backgrounds, so the result doesn't depend on which one was showing before.
void Slot::UnlockSlot() {
    moneyBackground->SetActive(false);
    equipedBackground->SetActive(false);
    equipAvailabilityBackground->SetActive(true);
    currentStatus = GameManager::BOUGHT;
}

void Slot::EquipSlot() {
    moneyBackground->SetActive(false);
    equipAvailabilityBackground->SetActive(false);
    equipedBackground->SetActive(true);
    currentStatus = GameManager::EQUIPED;
}

void Slot::InitializeSlot() {
    if (!cloth_SO) {
        return;
    }
    // Slots enabled before the shop found its firefighter are looked up again by the shop itself.
    engine::SceneObject* firefighter = CharacterCustomization::Instance()->player.Get();
    engine::Transform* child = firefighter ? firefighter->transform()->Find(cloth_SO->RefTitle()) : nullptr;
    // With no firefighter or no matching child the reference is cleared, so an earlier object is
    // not kept.
    clothGO = child ? child->gameObject() : nullptr;
}

void Slot::SetHighlighted(bool highlighted) {
    if (engine::Image* frame = outline.Get()) {
        frame->SetEnabled(highlighted);
    }
}

void Slot::OnEnable() {
    slotTransform = GetComponent<engine::RectTransform>();
    // A truck wins when both items are set; a slot with neither keeps its labels unchanged.
    if (firetruck_SO) {
        titleTMP->text = firetruck_SO->title;
        priceTMP->text = NumberFormat::N0(firetruck_SO->price);
    } else if (cloth_SO) {
        priceTMP->text = NumberFormat::N0(cloth_SO->Price());
        icon->sprite = cloth_SO->Sprite();
        InitializeSlot();
    }
}

void Slot::OnDisable() {
    // Clothing slots look the object up again at the next enable.
    clothGO = nullptr;
}

} // namespace game
