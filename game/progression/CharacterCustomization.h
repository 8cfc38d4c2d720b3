#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"
#include "game/progression/CharacterPart_SO.h"
#include "game/progression/Slot.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/camera_rig/VirtualCamera.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class GlobalResistance;

/// The clothing shop of the garage: seven categories of items previewed on the firefighter, bought in
/// slot order with gold and worn one per category. Ownership and the worn items live in the save
/// record and, for the mission start, in Inventory; the firefighter's four protection totals always
/// equal the sums of the worn items. Also drives the protection statistics panel: labelled sliders and
/// fill bars of the totals, and for a previewed item how each total would change.
class CharacterCustomization : public Singleton<CharacterCustomization> {
public:
    /// Name of the category controls; a press coming from one never buys.
    static constexpr const char* kCategoryControl = "ClothCategory";
    /// Texture property that takes an item's texture.
    static constexpr const char* kBaseMap = "_BaseMap";
    /// Colour of the worn slot's description.
    static constexpr engine::Color kWornColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Fill-bar step per physics step.
    static constexpr float kFillStep = 0.008f;
    /// First helmet position whose preview re-textures the shared helmet model.
    static constexpr int kFirstTexturedHelmet = 3;

    // Shop state.
    /// The slot last worn or bought.
    engine::Ref<Slot> currentSlot;
    /// The slot being looked at; none before the first selection.
    engine::Ref<Slot> previewSlot;
    CharacterPart_SO::Cloth currentCategory = CharacterPart_SO::MASK;
    /// The material wearing re-textures: the jacket's at start, cleared by every selection.
    std::shared_ptr<engine::Material> currentMaterial;
    /// The material previewing re-textures, or none.
    std::shared_ptr<engine::Material> previewMaterial;
    /// The open category's list.
    std::vector<engine::Ref<Slot>> currentSlotList;
    /// The open category's icon.
    engine::Ref<engine::Image> currentIcon;
    /// Position of the selected slot in currentSlotList.
    int clothIndex = 0;
    /// The orbit camera was turned to the firefighter's back.
    bool cameraOnBack = false;
    /// The slots were initialised by this shop.
    bool alreadyInitialized = false;
    /// The flash of the slot before a locked item is running, on `imageForLerp`.
    bool lerpBuyButtonColorChanger = false;
    engine::Ref<engine::Image> imageForLerp;
    bool reversingImageColor = false;
    /// Set while the shop view is open.
    bool frameSlots = false;
    /// The garage firefighter (tagged "FireFighter") and its protection totals; found at start.
    engine::Ref<engine::SceneObject> player;
    engine::Ref<GlobalResistance> resistance;
    /// The firefighter's body-part renderers; found at start among its direct children by name.
    engine::Ref<engine::Renderer> torso, legs, oxigenCylinder, newTorso, newLegs, boots, gloves, helmet;

    // Authored links.
    /// One list per category, in unlock order.
    std::vector<engine::Ref<Slot>> maskSlots, oxigen_cylinderSlots, helmetSlots, torsoSlots, legsSlots,
        glovesSlots, bootSlots;
    /// One icon per category, showing the worn item.
    engine::Ref<engine::Image> maskIcon, oxygen_CylinderIcon, helmetIcon, torsoIcon, legsIcon, gloveIcon,
        bootIcon;
    /// The garage orbit camera and the target it looks at.
    engine::Ref<camera_rig::OrbitCamera> camFreeLook;
    engine::Ref<engine::Transform> cameraLookingObject;
    /// The shop's own camera, active while the shop view is open.
    engine::Ref<camera_rig::VirtualCamera> cam_Character;
    engine::Ref<engine::SceneObject> buyButton;
    /// Shown while the previewed item is owned but not worn.
    engine::Ref<engine::SceneObject> goNextButton;
    engine::Ref<engine::SceneObject> backButton, startButton;
    /// Category overview.
    engine::Ref<engine::SceneObject> generalEquipment;
    /// One panel per category.
    std::vector<engine::Ref<engine::SceneObject>> equipments;
    /// The shop view and the roaming view.
    engine::Ref<engine::SceneObject> characterSelection, playerRoaming;
    /// Price on the buy button.
    engine::Ref<engine::TextLabel> priceTMP;
    /// Notice that the item before must be bought first.
    engine::Ref<engine::SceneObject> previousPurchaseWasntBought;
    /// Heights of the camera's look target per category, in metres.
    float cameraHelmetAdnMaskYPos = 3.2f;
    float cameraJacketYPos = 2.7f;
    float cameraGlovesYPos = 2.15f;
    float cameraPantsYPos = 2.0f;
    float cameraBootsYPos = 1.6f;

    // Protection statistics panel. Sliders show the totals in their own units; fill bars run 0..1
    // (a total of 35 is 0.35), the lower bar lies behind the bar. Each label carries a
    // TextPulsingAnimation; each difference label sits in a parent object with an image.
    engine::Ref<engine::Slider> fireSlider, thermalSlider, filteringSlider, reserveSlider;
    engine::Ref<engine::TextLabel> fireTMP, thermalTMP, filteringTMP, reserveTMP;
    engine::Ref<engine::Image> fireFill, thermalFill, filteringFill, reserveFill;
    engine::Ref<engine::Image> fireLowerFill, thermalLowerFill, filteringLowerFill, reserveLowerFill;
    engine::Ref<engine::TextLabel> firePercentTMP, thermalPercentTMP, filteringPercentTMP, reservePercentTMP;
    /// Fill-bar targets: the totals that wearing the previewed item would give, on the bar scale.
    float newFireResistance = 0.0f, newThermalInsulation = 0.0f, newOxygenFiltering = 0.0f,
          newOxygenReserve = 0.0f;
    /// Lower-bar targets: where a worse previewed item leaves the total, on the bar scale; else 0.
    float lowFireResistance = 0.0f, lowThermalInsulation = 0.0f, lowOxygenFiltering = 0.0f,
          lowOxygenReserve = 0.0f;
    /// Slider step per physics step.
    float smoothingSpeed = 1.0f;

    /// Clears `alreadyInitialized`.
    void Awake() override;
    /// Finds the firefighter, then once per creation restores every slot from the save record.
    void Start() override;
    /// Advances the locked-slot flash and, once a slot is worn, animates the statistics panel.
    void FixedUpdate() override;
    /// A collider tagged "FireFighter" opens the shop view.
    void OnTriggerEnter(engine::Collider& other) override;

    /// Selects the item at `index` of the open category and previews it; a second press on the same
    /// item (not from a category control) buys it when it can be bought, else wears it when owned.
    void SelectCloth(int index);
    /// Opens category `category` (a CharacterPart_SO::Cloth value) and selects its worn item.
    void ChangeClothCategory(int category);
    /// Shows one category's panel instead of the overview.
    void ShowCategory(engine::SceneObject* equipment);
    /// Back to the overview, restoring the worn look and the statistics.
    void BackToCategories();
    /// Buys the previewed item (the one before it must be owned, the gold must suffice) and wears it.
    void BuyCloth();
    /// Wears the previewed item when it is owned, updates the totals and Inventory, and saves.
    void EquipCloth();
    /// Saves every slot and returns to roaming.
    void ExitMenu();
    /// Opens the shop view for `player`.
    void EnterMenu(engine::SceneObject* player);

    /// Hides the open category's item objects and puts the previewed item on the firefighter.
    void PreviewCloth();
    /// Shows the buy button with the price for an item that can be bought, else the wear button
    /// exactly when the item is owned but not worn.
    void ClothAvailability();
    /// Turns the worn slot of `slotList` back to owned and hides its object; rescores every slot.
    void ResetStatus(const std::vector<engine::Ref<Slot>>& slotList);
    /// Shows a worn slot as worn (re-texturing `material` when given), an owned one as owned.
    void UpdateStatus(Slot& slot, const std::shared_ptr<engine::Material>& material);
    /// Restores one list from the save record into its slots, `characterPart_SO` (an Inventory
    /// field) and `image`; `countTotals` adds the worn item to the firefighter's totals, which only
    /// the first pass over a list does. A list the save has no worn item for wears its first slot,
    /// and the first pass saves it so; the field is empty afterwards only for an empty list.
    void InitializeSlots(const std::vector<engine::Ref<Slot>>& slotList, CharacterPart_SO::Cloth cloth,
                         const engine::Ref<engine::Image>& image,
                         std::shared_ptr<CharacterPart_SO>& characterPart_SO,
                         const engine::Ref<engine::Renderer>& renderer, bool countTotals);
    /// Stores every slot of every category as it stands now, with exactly the worn items worn.
    void SavePurchasedItems();
    /// The slot before the selected one is owned (the first slot has none before it).
    bool CheckIfPreviousElementIsBoughtOrEquipped() const;

    /// Writes one statistic's difference label for a previewed item against the worn one and
    /// computes its fill-bar target `newResistance` and lower-bar target `lowDiff`. A missing label
    /// or parent image is logged with `labelName`; the targets are computed anyway.
    void SliderPropertiesCalc(const engine::Ref<engine::TextLabel>& resistanceTMP, float selectedResistance,
                              float currentResistance, float globalResistance, float& newResistance,
                              float& lowDiff, const std::string& labelName = "difference label");
    /// Writes a slot's description with its protection score and, against the worn slot, colours it
    /// green (better) or red.
    void IdentifyClothValability(Slot& slotItem);
    /// Hides the four difference labels.
    void HideUpgradeValues();
    /// Shows or hides the four lower fill bars.
    void ShowHideLowValues(bool state);

    /// Sum of an item's four statistics.
    static float ProtectionScore(const CharacterPart_SO& item);

private:
    /// One statistic's panel elements, values and firefighter total.
    struct Statistic {
        engine::Ref<engine::Slider>& slider;
        engine::Ref<engine::TextLabel>& label;
        engine::Ref<engine::Image>& fill;
        engine::Ref<engine::Image>& lowerFill;
        engine::Ref<engine::TextLabel>& percent;
        float& predicted;
        float& low;
        float& total;
        float CharacterPart_SO::*value;
        const char* prefix;
        const char* suffix;
        const char* percentName;
    };
    /// One category's list, icon, Inventory field and look-target height.
    struct Category {
        std::vector<engine::Ref<Slot>>& slots;
        engine::Ref<engine::Image>& icon;
        std::shared_ptr<CharacterPart_SO>& worn;
        float lookHeight;
    };

    /// Categories whose worn item Start had to choose, reported in one line.
    std::vector<std::string> fallbackCategories_;

    std::array<Statistic, 4> Statistics();
    Category CategoryOf(CharacterPart_SO::Cloth cloth);
    /// The material previewing an item of the open category at `index` re-textures, or none.
    std::shared_ptr<engine::Material> PreviewMaterialFor(const Slot& slot, int index) const;
    /// Predicted values = totals × 0.01.
    void PredictCurrentTotals();
    void AnimateStatistics();
    void MoveLookTarget(float height);
    engine::Ref<engine::Renderer> ChildRenderer(const char* childName) const;
    static void Retexture(const std::shared_ptr<engine::Material>& material, const CharacterPart_SO& item);
    /// Last worn slot of `slots`, or none.
    static engine::Ref<Slot> WornSlot(const std::vector<engine::Ref<Slot>>& slots);
};

} // namespace game
