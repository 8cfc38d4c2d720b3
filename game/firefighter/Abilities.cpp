/*
 * Carries out the firefighter's truck interactions: taking control of a truck, and taking or
 * returning its hose. FixedUpdate polls MovementInput and starts either one. The hose path
 * continues in coroutines: WaitForGrabEnd reads the hose button's part state to choose between
 * equipping and putting back, and AttachRopeToPlayer later builds the rope between truck and hose
 * tip. Both interactions set lastCarController, which tells the rope code which truck to use,
 * while hoseEquiped lets the delayed attachment notice a hose that has already gone back.
 */
#include "game/firefighter/Abilities.h"
#include "game/core/DevShortcuts.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"
#include "game/firefighter/Hand_IK.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/UIWinScript.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/CarPartProperties.h"
#include "game/truck/CarPreparations.h"
#include "game/truck/ControlMinimapPointers.h"
#include "game/ui/UIManager.h"
#include "packages/audio_manager/AudioManager.h"

namespace game {

namespace {

// Seconds from the grab trigger to the change of hose state. Together with kRopeStartDelay, a rope
// is built no sooner than 3 seconds after the grab begins.
constexpr float kGrabDelay = 2.0f;
constexpr float kRopeStartDelay = 1.0f;
constexpr float kRopeResolution = 0.5f;
constexpr float kRopeMaxBending = 0.05f;
constexpr float kRopeStretchCompliance = 0.01f;
constexpr float kControlPointMass = 0.1f;
/// The camera turns slower while the hose is attached, for aiming.
/// Twice the walking divisor: aiming turns at half the walking speed, the slowest a mouse or a
/// finger still turns the view with comfortably.
constexpr float kHoseLookSensitivity = 260.0f;
constexpr float kLookSensitivity = 130.0f;
constexpr int kHoseLayer = 1;

/// The truck object a door or hose point belongs to.
engine::SceneObject& TruckOf(const engine::Ref<engine::SceneObject>& part) {
    // Climbs exactly one level, so a door or hose point must be a direct child of its truck.
    return *engine::Ref<engine::SceneObject>(
        engine::Ref<engine::Transform>(part->transform()->parent())->gameObject());
}

engine::Ref<CarInteraction> ButtonOf(const engine::Ref<engine::SceneObject>& button) {
    // A missing HUD image gives an empty reference here; using that button later still needs a
    // real one.
    return button ? engine::Ref<CarInteraction>(button->GetComponent<CarInteraction>())
                  : engine::Ref<CarInteraction>();
}

} // namespace

void Abilities::Awake() {
    playerInput = GetComponent<MovementInput>();
    hand_IK = GetComponent<Hand_IK>();
    cameraControll = engine::Find::ObjectOfType<LimitCameraRotation>();
    UIManager& hud = *UIManager::Instance();
    carInput = ButtonOf(hud.carImage);
    hoseInput = ButtonOf(hud.hoseImage);
}

void Abilities::OnEnable() {
    // EnterCar deactivates this object, so enabling can happen more than once; a solver already
    // set is kept.
    if (!ropeSolver) {
        ropeSolver = engine::Find::ObjectOfType<rope::RopeSolver>();
    }
}

void Abilities::Update() {
    if (DevShortcuts::KeyDown(engine::KeyCode::L)) {
        UpdateRope();
    }
}

void Abilities::FixedUpdate() {
    MovementInput& input = *playerInput;
    // Availability is tested first, so closestDoor is dereferenced only when a door is on offer.
    if (input.carAvailability && input.startedAction &&
        input.ReachedInteractionObject(input.distanceToClosestDoor, input.closestDoor->transform())) {
        EnterCar();
    }
    // Unlike the car, the hose does not wait for startedAction here. GrabFireHose clears
    // hoseAvailability, so later physics steps start no second grab while that flag stays down.
    if (input.hoseAvailability &&
        input.ReachedInteractionObject(input.distanceToClosestHose, input.closestHose->transform())) {
        GrabFireHose();
    }
}

void Abilities::EnterCar() {
    SetLookSensitivity(kLookSensitivity);
    const engine::Ref<engine::SceneObject> door = playerInput->closestDoor;
    engine::SceneObject& truck = TruckOf(door);
    engine::Log::Debug("Enter Car: {}", truck.name());

    lastCarController = truck.GetComponent<CarPreparations>();
    CarPreparations& car = *lastCarController;
    if (!car.vehicleController) {
        car.vehicleController = truck.GetComponent<vehicle::VehicleController>();
    }
    vehicle::VehicleController& vehicle = *car.vehicleController;
    UIWinScript::Instance()->car = vehicle.transform();

    vehicle.canControl = true;
    car.activeCamera->SetActive(true);

    // The door and the HUD button are marked Busy together and should stay in step. The button
    // also receives the door and the vehicle controller, which tie it to this truck.
    CarInteraction& seat = *carInput;
    seat.busyObj = door->transform();
    engine::Ref<CarPartProperties>(door->GetComponent<CarPartProperties>())->partState =
        CarPartProperties::PartState::Busy;
    seat.currentPart = CarPartProperties::PartState::Busy;
    seat.controllerOfCar = car.vehicleController;

    car.carLights->AnimateLights(true);
    UIManager::Instance()->DisableEnableCarCanvas(true, engine::Ref<engine::SceneObject>(&truck));

    // The firefighter rides along on the door while driving.
    transform()->SetParent(door->transform());
    car.tpsCamera->xAxis.value = car.xAxis;
    gameObject()->SetActive(false);

    vehicle.StartEngine();
    if (audio_manager::AudioManager* audio = audio_manager::AudioManager::Find()) {
        // A random track starts only while firstEntering is false; later entries just resume the
        // music. Without an audio manager the flag is left as it was, so the choice waits for an
        // entry that has one.
        if (!firstEntering) {
            audio->PlayMusic(engine::Random::Range(0, audio->musicTrackCount()));
            firstEntering = true;
        }
        audio->ResumeMusic();
    }
    ControlMinimapPointers::EnableDisableCarPointers(false, &truck);
    playerInput->startedAction = false;
    // A kinematic body ignores forces, so the truck cannot be driven by physics until this is
    // cleared.
    engine::Ref<engine::Rigidbody>(vehicle.body())->SetIsKinematic(false);
}

// Serves both taking the hose and putting it back; which one it is gets decided after the delay.
// The truck is stored first because the rope coroutine reads its hose point and layer later.
void Abilities::GrabFireHose() {
    lastCarController = TruckOf(playerInput->closestHose).GetComponent<CarPreparations>();
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetTrigger("Grab");
    StartCoroutine(WaitForGrabEnd(kGrabDelay, hoseInput));
    playerInput->hoseAvailability = false;
}

engine::Routine Abilities::WaitForGrabEnd(float delay, engine::Ref<CarInteraction> hoseButton) {
    co_await engine::WaitForSeconds(delay);
    MovementInput& input = *playerInput;
    engine::Animator& animator = *engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    UIManager& hud = *UIManager::Instance();
    // Busy means the hose is already out, so this grab returns it; any other state equips it.
    if (hoseButton->currentPart == CarPartProperties::PartState::Busy) {
        DestroyRope();
    } else {
        hoseButton->currentPart = CarPartProperties::PartState::Busy;
        animator.SetLayerWeight(kHoseLayer, 1.0f);
        input.canRun = false;
        animator.SetBool("CanRun", false);
        hand_IK->activateRig = true;
        hoseEquiped = true;
        hud.EnableDisableCrosshair(true);
        HoseCamera();
        // Started without being awaited, so the button, crosshair and camera change at once while
        // the rope follows at least a second later.
        StartCoroutine(AttachRopeToPlayer());
        engine::Log::Debug("Se face 1");
    }
    hud.EnableDisableWaterButton(hoseEquiped);
    animator.SetBool("CanRun", input.canRun);
    input.startedAction = false;
}

engine::Routine Abilities::AttachRopeToPlayer() {
    co_await engine::WaitForSeconds(kRopeStartDelay);
    // The hose may have been put back meanwhile; a rope for it would hang from nothing.
    if (!hoseEquiped) {
        co_return;
    }
    CreateNewRope();
    const engine::Ref<engine::Transform> truckHose = lastCarController->hose;
    const engine::Ref<engine::Transform> tip = hand_IK->hose_Tip;
    PlaceNewRope({truckHose->position(), tip->position()});
    // Same order as the points above: index 0 is the truck end and index 1 the hose tip.
    // CreateAttachments relies on this match.
    handPoints = {truckHose, tip};
    hoseBlueprint->path.ClearDefaultPoints();
    hoseBlueprint->path.FlushEvents();
    // The local shared pointer keeps this blueprint alive across the wait even if the member is
    // replaced meanwhile.
    const std::shared_ptr<rope::RopeBlueprint> blueprint = hoseBlueprint;
    // Generation has to finish before the rope receives the blueprint and before CreateAttachments
    // asks it for particle groups.
    co_await blueprint->Generate();
    hoseRope->SetBlueprint(blueprint);
    CreateAttachments(handPoints);
    SetLookSensitivity(kHoseLookSensitivity);
}

// Makes the rope and a fresh blueprint but adds no control points, so PlaceNewRope has to follow.
// The old attachment list is dropped because its pins belong to the previous rope.
void Abilities::CreateNewRope() {
    engine::Transform* solver = engine::Ref<rope::RopeSolver>(ropeSolver)->transform();
    rope = engine::Instantiate(ropeTemplate, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), solver);
    hoseRope = rope->GetComponent<rope::Rope>();
    hoseBlueprint = std::make_shared<rope::RopeBlueprint>();
    hoseBlueprint->resolution = kRopeResolution;
    rope::Rope& made = *hoseRope;
    made.collisionMaterial = highFrictionMaterial;
    made.maxBending = kRopeMaxBending;
    made.stretchCompliance = kRopeStretchCompliance;
    made.collisionLayers = RopeCollisionLayers();
    attachments.clear();
}

void Abilities::PlaceNewRope(const std::vector<engine::Vector3>& points) {
    const engine::Transform& space = *rope->transform();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The path is in the rope's local space, so world positions are converted first. Two
        // points become Hook0 and Hook1.
        hoseBlueprint->path.AddControlPoint(space.InverseTransformPoint(points[i]), engine::Vector3(0.0f),
                                            engine::Vector3(0.0f), engine::axis::Up, kControlPointMass,
                                            kControlPointMass, thickness, 1, engine::Color::White(),
                                            "Hook" + std::to_string(i));
    }
}

void Abilities::CreateAttachments(const std::vector<engine::Ref<engine::Transform>>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* pin = rope->AddComponent<rope::RopeAttachment>();
        pin->target = objects[i];
        pin->attachmentType = rope::RopeAttachmentType::Static;
        // Pairs object i with group i, so the objects must be listed in the order their points
        // were added; swapping them would pin the truck end to the hand.
        pin->particleGroup = hoseBlueprint->GetGroup(static_cast<int>(i));
        attachments.emplace_back(pin);
    }
}

void Abilities::UpdateRope() {
    // The blueprint outlives the rope it drew: with no rope out (not yet attached, or put back) there
    // is no hose to lay the point along.
    if (!hoseBlueprint || !rope || !hand_IK || !hand_IK->hose_Tip) {
        return;
    }
    rope::RopePath& path = hoseBlueprint->path;
    // Index 1 is the hose-tip point. It is removed and added again at the tip's present position,
    // while the truck's point at index 0 stays as it was.
    path.RemoveControlPoint(1);
    path.AddControlPoint(rope->transform()->InverseTransformPoint(hand_IK->hose_Tip->position()),
                         engine::Vector3(0.0f), engine::Vector3(0.0f), engine::axis::Up, kControlPointMass,
                         kControlPointMass, thickness, 0, engine::Color::White(), "Hose" + std::to_string(1));
}

void Abilities::DestroyRope() {
    // Set outside the try block, so the next grab equips the hose even if the teardown below is
    // cut short.
    hoseInput->currentPart = CarPartProperties::PartState::Empty;
    // Putting back a hose that has no live rope leaves the cameras alone, without a report.
    try {
        engine::Animator& animator = *engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
        animator.SetLayerWeight(kHoseLayer, 0.0f);
        playerInput->canRun = true;
        animator.SetBool("CanRun", true);
        hand_IK->deactivateRig = true;
        hoseEquiped = false;
        UIManager::Instance()->EnableDisableCrosshair(false);
        // With no live rope this throws, and the steps after it are skipped, including the look
        // sensitivity. The animator, running, rig and crosshair changes come earlier so that they
        // take effect either way.
        engine::Destroy(hoseRope->gameObject());
        // Clearing both references lets UpdateRope see that no rope is out.
        hoseRope = {};
        rope = {};
        attachments.clear();
        SimpleCamera();
        engine::Log::Debug("Se face 0");
        SetLookSensitivity(kLookSensitivity);
    } catch (const engine::MissingReferenceError&) {
    }
}

void Abilities::HoseCamera() {
    // The active camera is switched off before the other is switched on, so the two are not active
    // together.
    cam_Simple->gameObject()->SetActive(false);
    cam_Aim->gameObject()->SetActive(true);
}

void Abilities::SimpleCamera() {
    cam_Aim->gameObject()->SetActive(false);
    cam_Simple->gameObject()->SetActive(true);
}

// Does not grant running by itself: it copies the present canRun to the animator, hides the water
// button and releases startedAction for the next interaction.
void Abilities::EnableRun() {
    UIManager::Instance()->waterImage->SetActive(false);
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("CanRun", playerInput->canRun);
    playerInput->startedAction = false;
}

void Abilities::SetLookSensitivity(float sensitivity) {
    LimitCameraRotation& look = *cameraControll;
    look.TouchSensitivity_x = sensitivity;
    look.TouchSensitivity_y = sensitivity;
}

int Abilities::RopeCollisionLayers() const {
    // The hose hangs from the truck and from the firefighter's hand: their own colliders would push
    // its pinned ends about. Layer 0 is shared with the ground, so it is never masked out.
    int layers = engine::Physics::DefaultRaycastLayers;
    const int player = gameObject()->layer();
    // With no truck yet, 0 stands in, which the loop skips.
    const int truck = lastCarController ? lastCarController->gameObject()->layer() : 0;
    for (const int layer : {player, truck}) {
        if (layer != 0) {
            // A player on layer 8 clears bit 8, the value 256. If the truck shares that layer,
            // clearing it twice changes nothing more.
            layers &= ~(1 << layer);
        }
    }
    return layers;
}

} // namespace game
