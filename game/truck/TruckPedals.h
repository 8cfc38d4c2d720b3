#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/truck/PedalButton.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

class CarInteraction;

/// The truck HUD's on-screen pedals and steering. While any of them is held it drives the truck
/// the firefighter sits in, together with the keyboard (the stronger pedal and the summed steering
/// win); once all are released the truck listens to the keyboard alone again.
class TruckPedals : public engine::Component {
public:
    /// Press and hold: throttle.
    engine::Ref<PedalButton> accelerate;
    /// Press and hold: brake, and reverse from a standstill.
    engine::Ref<PedalButton> brake;
    /// Press and hold: full steering to the left.
    engine::Ref<PedalButton> steerLeft;
    /// Press and hold: full steering to the right.
    engine::Ref<PedalButton> steerRight;
    /// The HUD's truck button; the truck driven is its `controllerOfCar`.
    engine::Ref<CarInteraction> carButton;

    /// Any pedal or steering control is held.
    bool AnyHeld() const;
    /// What the controls held now ask of the truck, the keyboard not included.
    vehicle::DriverControls Held() const;

    void Update() override;
    void OnDisable() override;

private:
    /// Hands the truck back to the keyboard, when these pedals were driving it.
    void Release();

    /// The truck these pedals last fed; cleared once they hand it back.
    engine::Ref<vehicle::VehicleController> fed_;
};

} // namespace game
