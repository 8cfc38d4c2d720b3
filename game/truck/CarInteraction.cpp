/*
 * Turns clicks and keys on the truck buttons into requests or immediate changes. Entering the
 * truck and taking the hose set flags on the firefighter's MovementInput, where startedAction
 * marks a request as pending and makes later clicks do nothing. The siren, flashers and exit act
 * on the last truck, reached through the shared Abilities. Each button carries its own
 * currentInteraction and currentPart, so the seat state is read from the button that Abilities
 * names as its carInput.
 */
#include "game/truck/CarInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/Hand_IK.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/CarPreparations.h"
#include "game/truck/ControlMinimapPointers.h"
#include "game/ui/UIManager.h"
#include "packages/audio_manager/AudioManager.h"

namespace game {

namespace {

constexpr float kLookSensitivity = 130.0f;
constexpr int kHoseLayer = 1;

using PartState = CarPartProperties::PartState;

engine::Color OnOffTint(bool on) {
    return on ? engine::Color::Yellow() : engine::Color::White();
}

} // namespace

bool CarInteraction::HandlesPointerEvent(engine::PointerEvent event) const {
    return event == engine::PointerEvent::Click;
}

void CarInteraction::Awake() {
    for (const engine::SceneObject* building : engine::Find::AllWithTag("Building")) {
        engine::Log::Debug("{}", building->name());
    }
    LookUpAbilities();
}

void CarInteraction::LookUpAbilities() {
    if (playerAbilities) {
        return;
    }
    // The firefighter's object is inactive while he sits in a truck, and the buttons shown only in
    // the truck first look for him then.
    playerAbilities = engine::Find::ObjectOfTypeIncludingInactive<Abilities>();
}

// Asks the truck button held by the abilities, not this one, since the siren and flasher buttons
// have their own currentPart. A missing link anywhere in the chain counts as on foot.
bool CarInteraction::Seated() const {
    const Abilities* abilities = playerAbilities.Get();
    const CarInteraction* seat = abilities ? abilities->carInput.Get() : nullptr;
    return seat && seat->currentPart != PartState::Empty;
}

void CarInteraction::Start() {
    // Start runs when a button is first shown, and the in-truck group is first shown on the first
    // entry: hiding these two then would lose them until the next one. They hide only on foot.
    if ((currentInteraction == InteractionType::Siren || currentInteraction == InteractionType::Flashers) &&
        !Seated()) {
        gameObject()->SetActive(false);
    }
    if (sirenIcon) {
        sirenIcon->color = engine::Color::Yellow();
    }
    if (!cameraRotation) {
        cameraRotation = engine::Find::ObjectOfType<LimitCameraRotation>();
    }
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    // The tutorial keeps the sensitivity the camera already has; other scenes, or having no active
    // scene, get the common value.
    if (!scene || scene->buildIndex() != GameManager::TUTORIAL) {
        SetLookSensitivity(kLookSensitivity);
    }
}

void CarInteraction::Update() {
    LookUpAbilities();
    // Each key stands in for its own button, so it acts only while that button is shown: answered by
    // every button, F would make the in-truck siren and flasher buttons ask to get back in right after
    // leaving, and would "leave a truck" through the hose button while the hose is held.
    // A gamepad's A and X stand in for F and G.
    const bool truckKey = engine::Input::GetKeyDown(engine::KeyCode::F) ||
                          engine::Input::GetGamepadButtonDown(engine::GamepadButton::A);
    const bool hoseKey = engine::Input::GetKeyDown(engine::KeyCode::G) ||
                         engine::Input::GetGamepadButtonDown(engine::GamepadButton::X);
    // While a request is pending the key is ignored, just as a click is. The key passes false, so
    // it neither tints the siren icon nor switches the siren on entry, unlike a click.
    if (currentInteraction == InteractionType::EnterExit_Car && truckKey &&
        !playerAbilities->playerInput->startedAction) {
        ToggleCar(false);
    }
    if (currentInteraction == InteractionType::Grab_Firehose && hoseKey) {
        MovementInput& input = *playerAbilities->playerInput;
        input.hoseAvailability = true;
        input.startedAction = true;
    }
}

void CarInteraction::ToggleCar(bool tintSiren) {
    // A busy seat means this press leaves the truck. Otherwise it only raises a request:
    // currentPart stays Empty here, and inCar is set at once, so the station button hides before
    // he is seated.
    if (currentPart != PartState::Empty) {
        currentPart = PartState::Empty;
        ExitCar();
        CalculatePath::inCar = false;
        if (tintSiren && sirenIcon) {
            sirenIcon->color = engine::Color::White();
        }
        return;
    }
    MovementInput& input = *playerAbilities->playerInput;
    input.carAvailability = true;
    input.startedAction = true;
    CalculatePath::inCar = true;
    if (!tintSiren) {
        return;
    }
    if (sirenIcon) {
        sirenIcon->color = engine::Color::Yellow();
    }
    // Before any truck has been used there may be no last truck, and the siren is then left alone.
    if (playerAbilities->lastCarController) {
        playerAbilities->lastCarController->ChangeSirenState();
    }
}

void CarInteraction::OnPointerClick(const engine::PointerEventData&) {
    LookUpAbilities();
    MovementInput& input = *playerAbilities->playerInput;
    if (input.startedAction) {
        return;
    }
    switch (currentInteraction) {
    case InteractionType::EnterExit_Car:
        ToggleCar(true);
        break;
    case InteractionType::Grab_Firehose:
        input.hoseAvailability = true;
        input.startedAction = true;
        break;
    // A click changes nothing through this case; the water is switched by ShootWater.
    case InteractionType::Water_Shoot:
        break;
    case InteractionType::Siren: {
        CarPreparations& car = *playerAbilities->lastCarController;
        // Switched before the tint, which reads the new sirenState: a silent siren becomes audible
        // and its circle yellow.
        car.ChangeSirenState();
        iconCircle->color = OnOffTint(car.sirenState);
        break;
    }
    case InteractionType::Flashers:
        iconCircle->color = OnOffTint(FlashersState());
        break;
    }
}

// Needs both lastCarController and controllerOfCar to be set, as both are dereferenced without a
// check. Only missing abilities end it early, with the truck left untouched.
void CarInteraction::ExitCar() {
    engine::Log::Debug("ExitCar");
    LookUpAbilities();
    if (!playerAbilities) {
        return;
    }
    Abilities& abilities = *playerAbilities;
    CarPreparations& car = *abilities.lastCarController;
    vehicle::VehicleController& vehicle = *controllerOfCar;
    engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(vehicle.body());

    body.SetIsKinematic(true);
    // Detached so that he no longer follows the truck's transform.
    abilities.transform()->SetParent(nullptr);
    car.activeCamera->SetActive(false);

    // The doors must be freed before the music stops. CarPreparations starts another track
    // whenever a front door is Busy and its current track is not playing, so a door left Busy
    // would bring the music straight back.
    for (const engine::Ref<CarPartProperties>& door : car.doorsPart) {
        if (door->partState == PartState::Busy) {
            door->partState = PartState::Empty;
        }
    }
    // Clears the request flag that ToggleCar raised on entry, so it does not linger as a wish to
    // get in.
    abilities.playerInput->carAvailability = false;

    vehicle.canControl = false;
    body.SetVelocity(engine::Vector3(0.0f));

    car.carLights->AnimateLights(false);
    vehicle.KillEngine();
    // Sets the siren off outright; ChangeSirenState would start it if it were already silent.
    car.EnableDisableSiren(false);
    if (audio_manager::AudioManager* audio = audio_manager::AudioManager::Find()) {
        audio->StopMusic();
    }

    engine::SceneObject* player = abilities.gameObject();
    player->SetActive(true);
    UIManager::Instance()->DisableEnableCarCanvas(false, engine::Ref<engine::SceneObject>(player));
    ControlMinimapPointers::EnableDisableCarPointers(true, player);

    // Released once the truck has been shut down through it. It must be filled again before the
    // next exit.
    controllerOfCar = {};
    SetLookSensitivity(kLookSensitivity);
}

void CarInteraction::ShootWater() {
    LookUpAbilities();
    engine::ParticleSystem& stream = *playerAbilities->hand_IK->waterStream;
    audio_manager::AudioManager* audio = audio_manager::AudioManager::Find();
    // The flag names the next action, not the present state: true means the water is off. A first
    // press finds true, starts the water and leaves false, and a second press reverses this. The
    // audio manager may be absent, but the stream and the extinguisher are required.
    if (canShoot) {
        Cindral::RaycastExtinguish::Instance()->RunRaycastExtinguish();
        stream.Play();
        // Checked so that a spray sound already looping is not started a second time.
        if (audio && !audio->IsSoundPlaying(GameManager::WATER_SPRAY)) {
            audio->PlaySoundLoop(GameManager::WATER_SPRAY);
        }
        canShoot = false;
    } else {
        Cindral::RaycastExtinguish::Instance()->StopRaycastExtinguish();
        stream.Stop();
        if (audio) {
            audio->StopSoundLoopImmediately(GameManager::WATER_SPRAY);
        }
        canShoot = true;
    }
    // Must follow the flip of canShoot, because the caption and icon are chosen from the new
    // value.
    ChangeWaterButtonColor();
}

void CarInteraction::ChangeWaterButtonColor() {
    engine::TextLabel& caption = *waterOnOff;
    engine::Image& icon = *iconCircle;
    if (canShoot) {
        caption.text = "Water is OFF";
        caption.color = engine::Color::Black();
        icon.sprite = nonActiveWaterCircle;
    } else {
        icon.sprite = activeWaterCircle;
        caption.text = "Water is ON";
        caption.color = engine::Color::Red();
    }
}

bool CarInteraction::FlashersState() {
    LookUpAbilities();
    CarLightAnimations& lights = *playerAbilities->lastCarController->carLights;
    lights.AnimateLights(!lights.animateLights);
    // Read back from the lights after the call, so the button's tint follows their actual flag and
    // not the requested one.
    return lights.animateLights;
}

void CarInteraction::PlaceHose() {
    LookUpAbilities();
    Abilities& abilities = *playerAbilities;
    // At weight 0 the layer no longer contributes to the firefighter's pose.
    engine::Ref<engine::Animator>(abilities.GetComponent<engine::Animator>())
        ->SetLayerWeight(kHoseLayer, 0.0f);
    abilities.playerInput->hoseAvailability = false;
}

void CarInteraction::SetLookSensitivity(float sensitivity) {
    LimitCameraRotation& look = *cameraRotation;
    look.TouchSensitivity_x = sensitivity;
    look.TouchSensitivity_y = sensitivity;
}

} // namespace game
