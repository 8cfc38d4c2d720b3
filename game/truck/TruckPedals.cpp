/*
 * Combines the held on-screen controls with the device input and feeds the result to the truck
 * behind carButton. Each Update releases a truck that is no longer the one to drive, then feeds
 * the current one. fed_ remembers which truck was fed, so Release clears that one and does nothing
 * when repeated.
 */
#include "game/truck/TruckPedals.h"

#include "engine/math/Mathf.h"
#include "game/truck/CarInteraction.h"

#include <algorithm>

namespace game {

namespace {

float HeldValue(const engine::Ref<PedalButton>& control) {
    return control && control->pressed ? 1.0f : 0.0f;
}

} // namespace

bool TruckPedals::AnyHeld() const {
    return HeldValue(accelerate) > 0.0f || HeldValue(brake) > 0.0f || HeldValue(steerLeft) > 0.0f ||
           HeldValue(steerRight) > 0.0f;
}

vehicle::DriverControls TruckPedals::Held() const {
    vehicle::DriverControls controls;
    controls.throttle = HeldValue(accelerate);
    controls.brake = HeldValue(brake);
    // Both sides held cancel out: 1 - 1 = 0.
    controls.steer = HeldValue(steerRight) - HeldValue(steerLeft);
    return controls;
}

void TruckPedals::Update() {
    engine::Ref<vehicle::VehicleController> truck;
    if (carButton) {
        truck = carButton->controllerOfCar;
    }
    // Must come before fed_ is overwritten below, or the former truck would keep its last input.
    if (fed_ && fed_.Get() != truck.Get()) {
        Release();
    }
    if (!truck || !AnyHeld()) {
        Release();
        return;
    }
    const vehicle::DriverControls pedals = Held();
    const vehicle::DriverControls keys = vehicle::DriverControls::FromDevices();
    truck->SetExternalInput(std::max(pedals.throttle, keys.throttle), std::max(pedals.brake, keys.brake),
                            engine::Mathf::Clamp(pedals.steer + keys.steer, -1.0f, 1.0f), keys.handbrake);
    fed_ = truck;
}

void TruckPedals::OnDisable() {
    Release();
}

void TruckPedals::Release() {
    if (fed_) {
        fed_->ClearExternalInput();
    }
    fed_ = {};
}

} // namespace game
