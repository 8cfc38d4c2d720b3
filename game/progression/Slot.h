#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/GameManager.h"
#include "game/progression/CharacterPart_SO.h"
#include "game/progression/Firetruck_SO.h"

#include <memory>

namespace game {

class CarCustomization;

/// One item button of the clothing or the truck shop. The backgrounds always show `currentStatus`:
/// UnlockSlot and EquipSlot are the only ways the shops change it.
class Slot : public engine::Component {
public:
    /// Must equal the slot's position in its list; the shops use it as one.
    int index = 0;
    /// The truck shop this slot belongs to.
    engine::Ref<CarCustomization> carRef;
    /// Title label (trucks only).
    engine::Ref<engine::TextLabel> titleTMP;
    /// Description label; clothing slots show their protection score here.
    engine::Ref<engine::TextLabel> descriptionTMP;
    engine::Ref<engine::TextLabel> priceTMP;
    engine::Ref<engine::Image> icon;
    /// Shown while the item can be bought.
    engine::Ref<engine::SceneObject> moneyBackground;
    /// Shown while the item is owned but not in use.
    engine::Ref<engine::SceneObject> equipAvailabilityBackground;
    /// Shown while the item is in use.
    engine::Ref<engine::SceneObject> equipedBackground;
    /// The slot's own rectangle, taken when enabled.
    engine::Ref<engine::RectTransform> slotTransform;
    GameManager::PartStatus currentStatus = GameManager::CAN_BUY;
    /// The clothing item; null on truck slots.
    std::shared_ptr<CharacterPart_SO> cloth_SO;
    /// The truck; null on clothing slots.
    std::shared_ptr<Firetruck_SO> firetruck_SO;
    /// The firefighter's direct child named by the clothing item's refTitle, or none.
    engine::Ref<engine::SceneObject> clothGO;
    /// Frame drawn round the slot while it is the selected one; optional.
    engine::Ref<engine::Image> outline;

    /// The clothing item; raises the engine's missing-reference error when the slot has none.
    const CharacterPart_SO& Cloth() const;
    /// The truck; raises the engine's missing-reference error when the slot has none.
    const Firetruck_SO& Truck() const;

    /// Selects this item in the clothing shop.
    void SelectCloth();
    /// Selects this truck in the truck shop.
    void SelectCar();
    /// Shows the item as owned but not in use (BOUGHT).
    void UnlockSlot();
    /// Shows the item as the one in use (EQUIPED).
    void EquipSlot();
    /// Finds `clothGO` among the clothing shop firefighter's direct children; none without a match
    /// or before the shop has found its firefighter.
    void InitializeSlot();
    /// Turns the selection frame on or off, when the slot has one.
    void SetHighlighted(bool highlighted);

    /// Takes the rectangle and writes the item's labels and icon.
    void OnEnable() override;
    /// Forgets `clothGO`.
    void OnDisable() override;
};

} // namespace game
