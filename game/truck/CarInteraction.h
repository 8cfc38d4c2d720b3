#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/truck/CarPartProperties.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

class Abilities;
class LimitCameraRotation;

/// One of the HUD's five truck buttons. Entering the truck and taking the hose only raise a request
/// that the firefighter's abilities complete once he has walked there; leaving the truck, the water
/// switch, the siren and the flashers act at once. Keys F and G (a gamepad's A and X) stand in for the truck
/// and hose buttons.
class CarInteraction : public engine::Component, public engine::PointerHandler {
public:
    /// Which button this is.
    enum class InteractionType {
        EnterExit_Car = 0,
        Grab_Firehose = 1,
        Water_Shoot = 2,
        Siren = 3,
        Flashers = 4
    };

    /// Which button this is (set on the button object).
    InteractionType currentInteraction = InteractionType::EnterExit_Car;
    /// Door occupied through this button.
    engine::Ref<engine::Transform> busyObj;
    /// Truck button: Busy while seated. Hose button: Busy while the hose is held.
    CarPartProperties::PartState currentPart = CarPartProperties::PartState::Empty;
    /// The scene's firefighter abilities; looked up again whenever missing.
    engine::Ref<Abilities> playerAbilities;
    /// The truck being driven; empty on foot.
    engine::Ref<vehicle::VehicleController> controllerOfCar;
    /// The button's circular icon.
    engine::Ref<engine::Image> iconCircle;
    /// Touch look input.
    engine::Ref<LimitCameraRotation> cameraRotation;
    /// Water button icon with the water on and off.
    engine::Sprite activeWaterCircle;
    engine::Sprite nonActiveWaterCircle;
    /// Water button caption.
    engine::Ref<engine::TextLabel> waterOnOff;
    /// Siren icon, tinted from the truck button.
    engine::Ref<engine::Image> sirenIcon;
    /// Water button: the next press turns the water on.
    bool canShoot = true;

    /// The button was pressed.
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    /// Leaves the truck: the firefighter stands at the door, the truck parks silent and dark.
    void ExitCar();
    /// Water on when off, off when on: extinguisher, water stream and spray sound together.
    void ShootWater();
    /// Caption and icon of the water button after the switch.
    void ChangeWaterButtonColor();
    /// Toggles the last truck's flashers; the new state.
    bool FlashersState();
    /// Lowers the hose-holding layer and drops a pending hose request (bound on the scene).
    void PlaceHose();

    bool HandlesPointerEvent(engine::PointerEvent event) const override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LookUpAbilities();
    /// The firefighter sits in a truck (his truck button holds a busy seat).
    bool Seated() const;
    /// The exit of a seated truck button or the request to get in, shared by the click and key F.
    void ToggleCar(bool tintSiren);
    void SetLookSensitivity(float sensitivity);
};

} // namespace game
