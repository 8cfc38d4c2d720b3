/*
 * Restores clothing slots from the save record and then handles previewing, buying and wearing
 * items in the garage. Start walks the category lists through InitializeSlots, which fills the
 * slots, the Inventory fields and the firefighter's totals. After that ChangeClothCategory or
 * SelectCloth sets previewSlot, previewMaterial and the predicted totals, and BuyCloth and
 * EquipCloth work on exactly that state, so a selection has to come before them. Wearing an item
 * turns the predictions into the new totals, updates Inventory and ends in SavePurchasedItems. The
 * slots' currentStatus is what gets written to the save, so a change to it has to be made before
 * saving.
 */
#include "game/progression/CharacterCustomization.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Find.h"
#include "engine/ui/EventSystem.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/progression/LockedSlotFlash.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UIManager.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

namespace game {

namespace {
constexpr const char* kFirefighterTag = "FireFighter";
constexpr float kBackHeading = 180.0f;

// Accepts the enum range from MASK to BOOTS, both included, so a new category has to lie between
// these two values to pass.
bool IsCloth(int category) {
    return category >= CharacterPart_SO::MASK && category <= CharacterPart_SO::BOOTS;
}

// The table is indexed directly by the enum value, so its order must follow the enum starting with
// MASK. Values outside the range give "?" instead of reading past the table.
const char* CategoryName(CharacterPart_SO::Cloth cloth) {
    constexpr const char* kNames[] = {"MASK", "OXIGEN_CYLINDER", "HELMETS", "TORSO",
                                      "LEGS", "GLOVES",          "BOOTS"};
    return IsCloth(cloth) ? kNames[cloth] : "?";
}
} // namespace

void CharacterCustomization::Awake() {
    alreadyInitialized = false;
}

// The lookups run on every call, while the slot restoring below is guarded by alreadyInitialized.
// Without the guard a second run would add the worn items to the protection totals again.
void CharacterCustomization::Start() {
    player = engine::Find::WithTag(kFirefighterTag);
    resistance = player->GetComponent<GlobalResistance>();
    torso = ChildRenderer(CharacterPart_SO::kOldTorsoModel);
    legs = ChildRenderer(CharacterPart_SO::kOldLegsModel);
    oxigenCylinder = ChildRenderer("Sk_Firefighter_Respiratory_system.balon");
    newTorso = ChildRenderer(CharacterPart_SO::kNewTorsoModel);
    newLegs = ChildRenderer(CharacterPart_SO::kNewLegsModel);
    boots = ChildRenderer("Standart_boots");
    gloves = ChildRenderer("Standart_gloves");
    helmet = ChildRenderer(CharacterPart_SO::kTexturedHelmetModel);
    if (alreadyInitialized) {
        return;
    }
    currentSlotList = maskSlots;
    currentCategory = CharacterPart_SO::MASK;
    currentSlot = maskSlots.empty() ? nullptr : maskSlots.front();
    currentMaterial = torso->material();
    // Comes before the InitializeSlots calls because those read the save record.
    SaveSystem::SaveStandardCloth();

    Inventory& inventory = *Inventory::Instance();
    InitializeSlots(oxigen_cylinderSlots, CharacterPart_SO::OXIGEN_CYLINDER, oxygen_CylinderIcon,
                    inventory.oxygen_cylinderTemplate, oxigenCylinder, true);
    // Jackets and trousers exist on two body models; the second pass only puts the worn item's
    // texture on the other model and must not count the item twice.
    InitializeSlots(torsoSlots, CharacterPart_SO::TORSO, torsoIcon, inventory.torsoTemplate, torso, true);
    InitializeSlots(torsoSlots, CharacterPart_SO::TORSO, torsoIcon, inventory.torsoTemplate, newTorso, false);
    // Follows the jackets' pattern: the first pass counts the totals and the second, with false,
    // re-textures the newer trousers model without adding to them.
    InitializeSlots(legsSlots, CharacterPart_SO::LEGS, legsIcon, inventory.legsTemplate, legs, true);
    InitializeSlots(legsSlots, CharacterPart_SO::LEGS, legsIcon, inventory.legsTemplate, newLegs, false);
    InitializeSlots(helmetSlots, CharacterPart_SO::HELMETS, helmetIcon, inventory.helmetsTemplate, helmet,
                    true);
    // Masks have no shared body renderer, so null is passed and InitializeSlots takes the branch
    // that works through the slot's own object.
    InitializeSlots(maskSlots, CharacterPart_SO::MASK, maskIcon, inventory.maskTemplate, nullptr, true);
    InitializeSlots(glovesSlots, CharacterPart_SO::GLOVES, gloveIcon, inventory.glovesTemplate, gloves, true);
    InitializeSlots(bootSlots, CharacterPart_SO::BOOTS, bootIcon, inventory.bootsTemplate, boots, true);
    if (!fallbackCategories_.empty()) {
        engine::Log::Warning(
            "Saved clothing had no worn item in {}; wearing the first item there and saving so",
            fmt::join(fallbackCategories_, ", "));
        fallbackCategories_.clear();
    }
    frameSlots = true;
    alreadyInitialized = true;
}

void CharacterCustomization::FixedUpdate() {
    if (currentSlot) {
        AnimateStatistics();
    }
    // Stands outside the currentSlot check so that the flash advances even when no slot is set.
    LockedSlotFlash::Step(lerpBuyButtonColorChanger, imageForLerp, reversingImageColor,
                          engine::Time::deltaTime());
}

void CharacterCustomization::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kFirefighterTag)) {
        return;
    }
    EnterMenu(other.gameObject());
    frameSlots = true;
}

// Works in three stages: decide whether a fallback is needed, bring each slot to its saved status,
// then handle the one item left worn. Totals, icon and scores wait until after the loop because a
// later slot can still replace the worn one.
void CharacterCustomization::InitializeSlots(const std::vector<engine::Ref<Slot>>& slotList,
                                             CharacterPart_SO::Cloth cloth,
                                             const engine::Ref<engine::Image>& image,
                                             std::shared_ptr<CharacterPart_SO>& characterPart_SO,
                                             const engine::Ref<engine::Renderer>& renderer,
                                             bool countTotals) {
    // Starts empty and is filled when a worn slot is found. On the second pass over jackets or
    // trousers it is cleared and filled again.
    characterPart_SO = nullptr;
    const bool separateMeshes = cloth == CharacterPart_SO::TORSO || cloth == CharacterPart_SO::LEGS ||
                                cloth == CharacterPart_SO::HELMETS;
    // One read for the whole list: the record does not change while the slots are restored.
    const game::SaveData saves = SaveSystem::CreateOrGetSaves();
    // An entry is looked up by slot index together with category, so equal indices in different
    // lists do not clash.
    const auto savedEntry = [&](const Slot& slot) {
        return SaveSystem::FindSavedCloth(saves, slot.index, cloth);
    };
    // The mission start dresses the firefighter in every category's worn item, so a save without one
    // (its entry lost, its item gone from the catalogue) wears the category's first item instead.
    const bool noneWorn = std::none_of(slotList.begin(), slotList.end(), [&](const engine::Ref<Slot>& entry) {
        const ClothSaves saved = savedEntry(*entry);
        return saved.purchased && saved.equiped;
    });
    const Slot* fallback = noneWorn && !slotList.empty() ? slotList.front().Get() : nullptr;
    Slot* worn = nullptr;
    for (const engine::Ref<Slot>& entry : slotList) {
        Slot& slot = *entry;
        ClothSaves saved = savedEntry(slot);
        // Only the local copy of the entry is changed, so the fallback goes through the same path
        // as a slot saved as worn. The record itself is written after the loop.
        if (&slot == fallback) {
            saved.purchased = true;
            saved.equiped = true;
        }
        if (saved.purchased) {
            slot.UnlockSlot();
            if (saved.equiped) {
                // Takes off whatever was worn earlier in this loop, so the last one marked wins.
                // If the save marks slots 1 and 3 worn, slot 1 goes on first, then returns to
                // owned with its object hidden when slot 3 is reached.
                ResetStatus(slotList);
                slot.EquipSlot();
                currentSlot = entry;
                characterPart_SO = slot.cloth_SO;
                slot.descriptionTMP->color = kWornColor;
                worn = &slot;
            }
        }
        if (renderer) {
            UpdateStatus(slot, renderer->material());
            // These categories also have item objects of their own. The status is applied again
            // after InitializeSlot, this time without a material because the call above already
            // set the texture.
            if (separateMeshes) {
                slot.InitializeSlot();
                UpdateStatus(slot, nullptr);
            }
        } else {
            slot.InitializeSlot();
            UpdateStatus(slot, nullptr);
        }
        ClothAvailability();
    }
    if (worn != nullptr) {
        // Counted once, for the item left worn: a save marking two items worn must not add both.
        const CharacterPart_SO& item = worn->Cloth();
        if (countTotals) {
            resistance->fireResistance += item.fireResistance;
            resistance->thermalInsulation += item.thermalInsulation;
            resistance->oxygenFiltering += item.oxygenFiltering;
            resistance->oxygenReserve += item.oxygenReserve;
        }
        // Needs the totals added just above; run earlier, the bar targets would miss this item.
        PredictCurrentTotals();
        image->sprite = item.Sprite();
    }
    // Written on the counting pass only. The second pass reads the record afresh, and the silver
    // balance goes back as it was read.
    if (fallback != nullptr && countTotals) {
        SaveSystem::SavePurchasedCloth(fallback->index, cloth, GameManager::EQUIPED, saves.silver);
        fallbackCategories_.push_back(CategoryName(cloth));
    }
    // Scores are compared with the worn slot, so they are written once the worn slot is final.
    for (const engine::Ref<Slot>& entry : slotList) {
        IdentifyClothValability(*entry);
    }
}

// Applies the look that belongs to the slot's current status. A slot that can still be bought is
// left untouched, and a null material skips the texture while the object and the description are
// still updated.
void CharacterCustomization::UpdateStatus(Slot& slot, const std::shared_ptr<engine::Material>& material) {
    if (slot.currentStatus == GameManager::EQUIPED) {
        if (material) {
            Retexture(material, slot.Cloth());
        }
        if (engine::SceneObject* clothObject = slot.clothGO.Get()) {
            clothObject->SetActive(true);
        }
        slot.EquipSlot();
        slot.descriptionTMP->color = kWornColor;
    } else if (slot.currentStatus == GameManager::BOUGHT) {
        slot.UnlockSlot();
    }
}

// Called before another slot is marked worn, which keeps a list at one worn item at most.
// Afterwards the list has none, so the caller has to mark the next one.
void CharacterCustomization::ResetStatus(const std::vector<engine::Ref<Slot>>& slotList) {
    for (const engine::Ref<Slot>& entry : slotList) {
        Slot& slot = *entry;
        IdentifyClothValability(slot);
        if (slot.currentStatus == GameManager::EQUIPED) {
            slot.UnlockSlot();
            if (engine::SceneObject* clothObject = slot.clothGO.Get()) {
                clothObject->SetActive(false);
            }
        }
    }
}

// The category is stored before selecting because SelectCloth looks up its list through
// currentCategory. An invalid number leaves the open category as it was.
void CharacterCustomization::ChangeClothCategory(int category) {
    if (!IsCloth(category)) {
        engine::Log::Warning("ChangeClothCategory: no clothing category {}", category);
        return;
    }
    currentCategory = static_cast<CharacterPart_SO::Cloth>(category);
    const Category opened = CategoryOf(currentCategory);
    currentSlotList = opened.slots;
    MoveLookTarget(opened.lookHeight);
    // The cylinder is seen from behind, so the orbit camera is turned to the back heading. The
    // flag tells BackToCategories that this happened.
    if (currentCategory == CharacterPart_SO::OXIGEN_CYLINDER) {
        camFreeLook->xAxis.value = kBackHeading;
        cameraOnBack = true;
    }
    // Selecting rebuilds currentSlotList, so walk a copy.
    const std::vector<engine::Ref<Slot>> slots = currentSlotList;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Passing a worn slot to SelectCloth cannot buy or wear anything, even when its index
        // equals clothIndex, because the second-press branch acts on CAN_BUY and BOUGHT only.
        if (slots[i]->currentStatus == GameManager::EQUIPED) {
            SelectCloth(static_cast<int>(i));
        }
    }
}

// BackToCategories hides what is listed in equipments, so a panel opened here must be in that list
// or it stays visible behind the overview.
void CharacterCustomization::ShowCategory(engine::SceneObject* equipment) {
    generalEquipment->SetActive(false);
    engine::Ref<engine::SceneObject>(equipment)->SetActive(true);
    backButton->SetActive(true);
    startButton->SetActive(false);
}

// A second press is handled first, while previewSlot and the predicted totals still hold the
// values of the earlier press that BuyCloth and EquipCloth depend on. Then the preview state is
// rebuilt for the index, including after a purchase.
void CharacterCustomization::SelectCloth(int index) {
    // Category holds references to the authored lists, whereas currentSlotList is a copy. Clearing
    // the copy below therefore leaves category.slots intact.
    const Category category = CategoryOf(currentCategory);
    if (index < 0 || index >= static_cast<int>(category.slots.size())) {
        engine::Log::Warning("SelectCloth: no slot {} in category {}", index,
                             static_cast<int>(currentCategory));
        return;
    }
    // Pressing slot 2 sets clothIndex to 2, and pressing it again finds the same index and counts
    // as the second press. The size test protects the indexing of currentSlotList just below.
    const bool secondPress = index == clothIndex &&
                             engine::EventSystem::current().currentSelectedName() != kCategoryControl &&
                             clothIndex < static_cast<int>(currentSlotList.size());
    if (secondPress) {
        Slot& pressed = *currentSlotList[clothIndex];
        if (pressed.currentStatus == GameManager::CAN_BUY) {
            BuyCloth();
        }
        // Reads the status anew after BuyCloth. A successful purchase has already made the slot
        // EQUIPED and a refused one leaves it CAN_BUY, so this branch is for items that were owned
        // before the press.
        if (pressed.currentStatus == GameManager::BOUGHT) {
            EquipCloth();
        }
    }

    clothIndex = index;
    currentSlotList.clear();
    previewSlot = nullptr;
    // With this cleared, EquipCloth passes no material to UpdateStatus, and the texture that
    // PreviewCloth put on the model stays as the worn look.
    currentMaterial = nullptr;
    previewMaterial = nullptr;

    previewSlot = category.slots[index];
    previewMaterial = PreviewMaterialFor(*previewSlot, index);
    currentSlotList = category.slots;
    currentIcon = category.icon;

    HideUpgradeValues();
    ShowHideLowValues(true);
    // Looked up after the second-press handling. If that press wore the item, worn and previewed
    // are now the same slot and the comparison starts from the new totals.
    const engine::Ref<Slot> worn = WornSlot(currentSlotList);
    const CharacterPart_SO& previewed = previewSlot->Cloth();
    const CharacterPart_SO& wornItem = worn->Cloth();
    // statistic.value is a pointer to member, so one loop reads the same field from both items.
    // The results go through references into the predicted and low members, which EquipCloth later
    // turns into totals.
    for (Statistic& statistic : Statistics()) {
        SliderPropertiesCalc(statistic.percent, previewed.*statistic.value, wornItem.*statistic.value,
                             statistic.total, statistic.predicted, statistic.low, statistic.percentName);
    }
    for (const engine::Ref<Slot>& slot : currentSlotList) {
        slot->SetHighlighted(false);
    }
    previewSlot->SetHighlighted(true);
    PreviewCloth();
    ClothAvailability();
}

// Hiding comes before showing, so an object shared by two slots would still end up visible.
// Statuses do not change here: a worn item may be hidden while it stays EQUIPED, and
// BackToCategories brings it back.
void CharacterCustomization::PreviewCloth() {
    for (const engine::Ref<Slot>& slot : currentSlotList) {
        if (engine::SceneObject* clothObject = slot->clothGO.Get()) {
            clothObject->SetActive(false);
        }
    }
    if (previewMaterial) {
        Retexture(previewMaterial, previewSlot->Cloth());
    }
    if (engine::SceneObject* clothObject = previewSlot->clothGO.Get()) {
        clothObject->SetActive(true);
    }
}

// Maps the three statuses to two buttons: CAN_BUY shows the buy button, BOUGHT the wear button,
// and EQUIPED neither.
void CharacterCustomization::ClothAvailability() {
    Slot* previewed = previewSlot.Get();
    // Nothing is previewed while Start restores the slots, and InitializeSlots calls this method
    // then.
    if (!previewed) {
        return;
    }
    if (previewed->currentStatus == GameManager::CAN_BUY) {
        goNextButton->SetActive(false);
        buyButton->SetActive(true);
        priceTMP->text = NumberFormat::N0(previewed->Cloth().Price());
        return;
    }
    buyButton->SetActive(false);
    goNextButton->SetActive(previewed->currentStatus == GameManager::BOUGHT);
}

bool CharacterCustomization::CheckIfPreviousElementIsBoughtOrEquipped() const {
    // The first item of a list is owned from the first run on; nothing stands before it.
    if (clothIndex <= 0 || clothIndex > static_cast<int>(currentSlotList.size())) {
        return true;
    }
    // Bought and worn both count as owned. With clothIndex 3 the slot at position 2 is tested.
    return currentSlotList[clothIndex - 1]->currentStatus != GameManager::CAN_BUY;
}

// Gold is asked for only when the previous item is owned. haveEnough starts false, so a locked
// item or too little gold leaves ownership, totals and save unchanged.
void CharacterCustomization::BuyCloth() {
    const bool previousOwned = CheckIfPreviousElementIsBoughtOrEquipped();
    bool haveEnough = false;
    if (previousOwned) {
        // The price is negated because a purchase lowers the balance; the result comes back
        // through haveEnough.
        MainMenu::Instance()->SmoothGoldChange(-previewSlot->Cloth().Price(), haveEnough);
    } else {
        // A flash already running keeps its image, so repeated presses cannot move it to another
        // slot halfway. The index below is at least 1, since position 0 counts as having its
        // previous item owned.
        if (!lerpBuyButtonColorChanger) {
            imageForLerp = currentSlotList[clothIndex - 1]->GetComponent<engine::Image>();
            lerpBuyButtonColorChanger = true;
        }
        previousPurchaseWasntBought->SetActive(true);
    }
    if (previousOwned && haveEnough) {
        currentSlot = previewSlot;
        // The slot has to be unlocked before EquipCloth, which returns early for a slot that is
        // not BOUGHT.
        currentSlot->UnlockSlot();
        ResetStatus(currentSlotList);
        // Nothing is worn after the reset, so refreshing shows ownership only and touches no material
        // of either body model.
        for (const engine::Ref<Slot>& slot : currentSlotList) {
            UpdateStatus(*slot, nullptr);
        }
        EquipCloth();
        // ResetStatus scored the slots before the new item was marked worn, so the descriptions
        // are written again in comparison with it.
        for (const engine::Ref<Slot>& slot : currentSlotList) {
            IdentifyClothValability(*slot);
        }
    }
    ClothAvailability();
}

// Moves the worn mark to the previewed slot and carries it over to icon, totals, Inventory and
// save. Totals are taken from the predictions and not summed up again, so the predictions must
// belong to the previewed slot.
void CharacterCustomization::EquipCloth() {
    currentSlot = previewSlot;
    // Leaves items that still have to be bought, and the one already worn, as they are.
    if (currentSlot->currentStatus != GameManager::BOUGHT) {
        return;
    }
    ResetStatus(currentSlotList);
    currentSlot->currentStatus = GameManager::EQUIPED;
    currentIcon->sprite = currentSlot->Cloth().Sprite();
    currentSlot->EquipSlot();
    // A prediction of 0.35 becomes a total of 35, and a product such as 34.99999 is rounded to the
    // same 35. The lower-bar target is cleared because the previewed item is now the worn one.
    for (Statistic& statistic : Statistics()) {
        // The prediction went through the bar scale; rounding drops the float noise it picked up.
        statistic.total = engine::Mathf::RoundHalfToEven(statistic.predicted * 100.0f);
        statistic.low = 0.0f;
    }
    // worn is a reference into Inventory, so this assignment on a temporary Category changes the
    // Inventory field itself.
    CategoryOf(currentCategory).worn = currentSlot->cloth_SO;
    UpdateStatus(*currentSlot, currentMaterial);
    ClothAvailability();
    HideUpgradeValues();
    // Comes last because it stores the statuses as they stand, and the reset and the new worn mark
    // have to be in place by then.
    SavePurchasedItems();
}

void CharacterCustomization::SavePurchasedItems() {
    // Has to come before the loop, which then stores each slot with its current status, including
    // the worn ones.
    SaveSystem::ClearEquipement();
    const int silver = MainMenu::Instance()->silver;
    // A category missing from this table would not be stored here. A new one also needs its own
    // InitializeSlots call in Start and a case in CategoryOf.
    const std::pair<const std::vector<engine::Ref<Slot>>*, CharacterPart_SO::Cloth> lists[] = {
        {&oxigen_cylinderSlots, CharacterPart_SO::OXIGEN_CYLINDER},
        {&torsoSlots, CharacterPart_SO::TORSO},
        {&legsSlots, CharacterPart_SO::LEGS},
        {&helmetSlots, CharacterPart_SO::HELMETS},
        {&maskSlots, CharacterPart_SO::MASK},
        {&glovesSlots, CharacterPart_SO::GLOVES},
        {&bootSlots, CharacterPart_SO::BOOTS}};
    for (const auto& [slots, cloth] : lists) {
        for (const engine::Ref<Slot>& slot : *slots) {
            SaveSystem::SavePurchasedCloth(slot->index, cloth, slot->currentStatus, silver);
        }
    }
}

// Undoes a preview that was not worn: the worn item's object and texture return, and the bar
// targets go back to the real totals. Ownership and save are not touched.
void CharacterCustomization::BackToCategories() {
    if (cameraOnBack) {
        camFreeLook->xAxis.value = kBackHeading;
        cameraOnBack = false;
    }
    MoveLookTarget(cameraHelmetAdnMaskYPos);
    // Position 0 stands in when no slot is worn, so the first item of the list is shown then.
    std::size_t worn = 0;
    for (std::size_t i = 0; i < currentSlotList.size(); ++i) {
        Slot& slot = *currentSlotList[i];
        if (engine::SceneObject* clothObject = slot.clothGO.Get()) {
            clothObject->SetActive(false);
        }
        if (slot.currentStatus == GameManager::EQUIPED) {
            worn = i;
        }
    }
    if (!currentSlotList.empty()) {
        Slot& wornSlot = *currentSlotList[worn];
        // Masks and the first three helmets have no preview material, so for them switching the
        // objects is enough.
        if (previewMaterial) {
            Retexture(previewMaterial, wornSlot.Cloth());
        }
        if (engine::SceneObject* clothObject = wornSlot.clothGO.Get()) {
            clothObject->SetActive(true);
        }
    }
    for (const engine::Ref<engine::SceneObject>& panel : equipments) {
        panel->SetActive(false);
    }
    generalEquipment->SetActive(true);
    startButton->SetActive(true);
    backButton->SetActive(false);
    goNextButton->SetActive(false);
    buyButton->SetActive(false);
    // The targets still hold the previewed item's values. Recomputing them from the totals brings
    // a total of 35 back to 0.35 on the bar.
    PredictCurrentTotals();
    HideUpgradeValues();
    ShowHideLowValues(false);
}

// The counterpart of ExitMenu: what is switched on here is switched off there and the other way
// round, so a view element added to one belongs in both.
void CharacterCustomization::EnterMenu(engine::SceneObject* firefighter) {
    UIManager& hud = *UIManager::Instance();
    hud.EnableDisableMinimap(false);
    hud.EnableDisableTopBar(true);
    MainMenu::Instance()->clothesMark->SetActive(false);
    // Gives the firefighter a fixed heading whichever direction they walked in from.
    engine::Ref<engine::SceneObject>(firefighter)
        ->transform()
        ->SetRotation(engine::QuaternionMath::Euler(0.0f, -90.0f, 0.0f));
    characterSelection->SetActive(true);
    playerRoaming->SetActive(false);
    cam_Character->gameObject()->SetActive(true);
}

void CharacterCustomization::ExitMenu() {
    SavePurchasedItems();
    UIManager& hud = *UIManager::Instance();
    hud.EnableDisableMinimap(true);
    hud.EnableDisableTopBar(false);
    MainMenu::Instance()->clothesMark->SetActive(true);
    characterSelection->SetActive(false);
    playerRoaming->SetActive(true);
    cam_Character->gameObject()->SetActive(false);
    frameSlots = false;
}

// The result holds references, so writing through it reaches this object's lists and icons and the
// Inventory field. Values outside the listed cases get the mask category.
CharacterCustomization::Category CharacterCustomization::CategoryOf(CharacterPart_SO::Cloth cloth) {
    Inventory& inventory = *Inventory::Instance();
    switch (cloth) {
    case CharacterPart_SO::OXIGEN_CYLINDER:
        return {oxigen_cylinderSlots, oxygen_CylinderIcon, inventory.oxygen_cylinderTemplate,
                cameraJacketYPos};
    case CharacterPart_SO::HELMETS:
        return {helmetSlots, helmetIcon, inventory.helmetsTemplate, cameraHelmetAdnMaskYPos};
    case CharacterPart_SO::TORSO:
        return {torsoSlots, torsoIcon, inventory.torsoTemplate, cameraJacketYPos};
    case CharacterPart_SO::LEGS:
        return {legsSlots, legsIcon, inventory.legsTemplate, cameraPantsYPos};
    case CharacterPart_SO::GLOVES:
        return {glovesSlots, gloveIcon, inventory.glovesTemplate, cameraGlovesYPos};
    case CharacterPart_SO::BOOTS:
        return {bootSlots, bootIcon, inventory.bootsTemplate, cameraBootsYPos};
    case CharacterPart_SO::MASK:
    default:
        return {maskSlots, maskIcon, inventory.maskTemplate, cameraHelmetAdnMaskYPos};
    }
}

// Null means that the preview shows the slot's own object without re-texturing a shared model. The
// index matters for helmets only: positions 0 to 2 give null, and from 3 on the shared helmet's
// material is used.
std::shared_ptr<engine::Material> CharacterCustomization::PreviewMaterialFor(const Slot& slot,
                                                                             int index) const {
    const std::string& refTitle = slot.Cloth().RefTitle();
    switch (currentCategory) {
    case CharacterPart_SO::OXIGEN_CYLINDER:
        return oxigenCylinder->material();
    case CharacterPart_SO::HELMETS:
        return index >= kFirstTexturedHelmet ? helmet->material() : nullptr;
    case CharacterPart_SO::TORSO:
        // The item's RefTitle decides which body model gets the texture: the old model's name
        // selects torso, and other titles select newTorso.
        return (refTitle == CharacterPart_SO::kOldTorsoModel ? torso : newTorso)->material();
    case CharacterPart_SO::LEGS:
        return (refTitle == CharacterPart_SO::kOldLegsModel ? legs : newLegs)->material();
    case CharacterPart_SO::GLOVES:
        return gloves->material();
    case CharacterPart_SO::BOOTS:
        return boots->material();
    case CharacterPart_SO::MASK:
    default:
        return nullptr;
    }
}

// Only the height is replaced; the target keeps its sideways and depth position.
void CharacterCustomization::MoveLookTarget(float height) {
    engine::Vector3 position = cameraLookingObject->localPosition();
    position.y = height;
    cameraLookingObject->SetLocalPosition(position);
}

// Gives null when the firefighter has no child of that name. InitializeSlots accepts a null
// renderer and then works with the slots' own objects.
engine::Ref<engine::Renderer> CharacterCustomization::ChildRenderer(const char* childName) const {
    engine::Transform* child = player->transform()->Find(childName);
    return child ? child->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

void CharacterCustomization::Retexture(const std::shared_ptr<engine::Material>& material,
                                       const CharacterPart_SO& item) {
    material->SetTexture(kBaseMap, item.Texture());
}

// Gives an empty reference when nothing in the list is worn.
engine::Ref<Slot> CharacterCustomization::WornSlot(const std::vector<engine::Ref<Slot>>& slots) {
    engine::Ref<Slot> worn;
    for (const engine::Ref<Slot>& slot : slots) {
        if (slot->currentStatus == GameManager::EQUIPED) {
            worn = slot;
        }
    }
    return worn;
}

} // namespace game
