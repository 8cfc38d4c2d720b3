#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"
#include "game/progression/Slot.h"
#include "packages/camera_rig/OrbitCamera.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class CarPreparations;

/// The truck shop of the garage: one copy of every truck stands hidden at the display spot and the
/// selected one is shown with its statistics and its differences to the truck in use. Trucks are
/// bought in slot order with gold; whichever owned truck is on display when the view opens or closes,
/// or after buying or choosing, becomes the truck in use, in the save record and in Inventory.
class CarCustomization : public Singleton<CarCustomization> {
public:
    /// Text inside the names of the controls whose second press buys or chooses the selected truck.
    static constexpr const char* kCategoryControl = "TruckCategory";

    /// One live copy of every truck, in slot order, made at start.
    std::vector<engine::Ref<CarPreparations>> cars;
    /// One slot per truck, in unlock order.
    std::vector<engine::Ref<Slot>> fireTruckSlots;
    engine::Ref<engine::SceneObject> player;
    /// The truck copy on display.
    engine::Ref<engine::SceneObject> activeCar;
    /// Position of the selected truck.
    int carIndex = 0;
    /// The display spot; parent of the truck copies.
    engine::Ref<engine::SceneObject> carSpawner;
    engine::Ref<engine::SceneObject> buyButton;
    /// Makes an owned truck the one in use.
    engine::Ref<engine::SceneObject> equipButton;
    /// Statistic texts.
    engine::Ref<engine::TextLabel> horsePowerText, torqueText, steeringText, coinIncreaseText, maxSpeedText;
    /// Statistic bars.
    engine::Ref<engine::Slider> maxSpeedSlider, torqueSlider, steeringSlider, coinIncreaseSlider,
        horsePowerSlider;
    /// Differences to the truck in use; each sits in a parent object with an image.
    engine::Ref<engine::TextLabel> coinIncreasePercentTMP, torquePercentTMP, SteeringPercentTMP,
        maxSpeedPercentTMP, horsePowerPercentTMP;
    engine::Ref<engine::SceneObject> carStats, carPanel, menuLayout;
    /// The shop's panels, hidden when going back.
    std::vector<engine::Ref<engine::SceneObject>> equipments;
    engine::Ref<engine::SceneObject> backButton, startButton;
    /// Price on the buy button.
    engine::Ref<engine::TextLabel> priceTMP;
    /// Seconds a statistic bar takes to sweep its whole range.
    float smoothingSpeed = 2.0f;
    /// The shop's camera, active while the shop is looked at.
    engine::Ref<camera_rig::OrbitCamera> cam_Car;
    /// The shop view and the roaming view.
    engine::Ref<engine::SceneObject> carSelection, playerRoaming;
    /// Set while the shop view is open.
    bool frameSlots = false;
    /// Reward multiplier per truck position ("Coin increase"); one entry per truck.
    std::vector<float> earningValues;
    /// The flash of the slot before a locked truck is running, on `imageForLerp`.
    bool lerpBuyButtonColorChanger = false;
    engine::Ref<engine::Image> imageForLerp;
    bool reversingImageColor = false;
    /// Notice that the truck before must be bought first.
    engine::Ref<engine::SceneObject> previousPurchaseWasntBought;

    /// Stores the starting truck on a first run, places every truck copy and shows the one in use.
    void Start() override;
    /// Advances the locked-slot flash, then moves the statistic bars and difference labels.
    void FixedUpdate() override;
    /// A collider tagged "FireFighter" opens the shop view.
    void OnTriggerEnter(engine::Collider& other) override;

    /// Shows truck `index`; a second press from a "TruckCategory" control buys it when it can be
    /// bought, else makes it the one in use when owned.
    void CarSelection(int index);
    /// The next truck, the first after the last.
    void NextCar();
    /// The previous truck, the last before the first.
    void PrevCar();
    /// Buys the selected truck (the one before it must be owned, the gold must suffice) and uses it.
    void BuyCar();
    /// Makes the selected owned truck the one in use.
    void EquipCar();
    /// Looks at the trucks through the shop camera, or goes back when already looking.
    void ShowCategory();
    /// Leaves the shop camera and its panels.
    void BackToCategories();
    /// Opens the shop view.
    void EnterMenu();
    /// Closes the shop view; `disableCars` hides every truck copy first.
    void ExitMenu(bool disableCars);

    /// Shows the selected truck and makes it the one in use when owned (stored and put in Inventory);
    /// else shows truck 0 and selects it, storing nothing.
    void SpawnSavedCar();
    /// Shows the buy or the use button for truck `index`; true when it is owned.
    bool CarAvailability(int index);
    /// Writes the selected truck's statistic texts.
    void SetValuesToRightPanel();
    /// Moves the bars toward the selected truck and writes the differences to the truck in use.
    void LerpChangeCarSliders();
    /// Shows `percentText` with the difference selected − current when they differ: green with "+"
    /// when not negative, red otherwise; the coin increase with one decimal.
    void ChangePercentDifference(const engine::Ref<engine::TextLabel>& percentText, float currentCarValue,
                                 float selectedCarValue, bool coinIncrease);
    /// The truck before the selected one is owned (truck 0 has none before it).
    bool CheckIfPreviousElementIsBoughtOrEquipped() const;
    /// Advances the locked-slot flash.
    void ElementLerpColor();

private:
    /// The copy of truck `index` as a scene object.
    engine::SceneObject* CarObject(std::size_t index) const;
    void HideCars();
    /// Every truck slot in use goes back to owned.
    void UnequipSlots();
    bool ValidIndex(int index) const;
};

} // namespace game
