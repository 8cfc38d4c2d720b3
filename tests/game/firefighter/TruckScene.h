/*
 * Assembles a complete truck scene on top of the firefighter scene and offers the few actions that
 * tests perform in it. The parts are built by member initialisers, which run in declaration order
 * after the base scene exists, so later parts can use earlier ones. The buttons and the truck are
 * wired while inactive and switched on when complete. Click only starts an action; StepUntil then
 * runs frames until its effect shows, and EnterTruck and UseHose combine the two.
 */
#pragma once

#include "FirefighterScene.h"

#include "engine/animation/MultiAimConstraint.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TextLabel.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/Hand_IK.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/missions/GameManager.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/CarLightAnimations.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/UIManager.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/camera_rig/FixedCamera.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/rope/Rope.h"
#include "packages/rope/RopeSolver.h"
#include "packages/vehicle/VehicleController.h"

#include <memory>
#include <string>

namespace testing_support {

/// The firefighter scene with the truck HUD (five buttons), the look input, a rope solver, the
/// firefighter's abilities and arm rig with a nozzle, and a parked two-door truck 5 m to the right
/// whose left door is 3.2 m away. The firefighter's animation walks him forward at 2 m/s at full
/// "InputMagnitude".
class TruckScene : public FirefighterScene {
protected:
    using Interaction = game::CarInteraction::InteractionType;
    using PartState = game::CarPartProperties::PartState;
    static constexpr int kTruckLayer = 9;
    static constexpr const char* kRopeTemplate = "Test Hose Rope";

    // Raw pointers into one truck, usable only while its objects exist. MakeTruck fills every
    // field.
    struct Truck {
        engine::SceneObject* root = nullptr;
        game::CarPreparations* car = nullptr;
        vehicle::VehicleController* controller = nullptr;
        engine::Rigidbody* body = nullptr;
        engine::AudioSource* siren = nullptr;
        game::CarLightAnimations* flashers = nullptr;
        std::vector<game::CarPartProperties*> doors;
        engine::SceneObject* hose = nullptr;
    };

    // Moving a member in this list can break the scene. The buttons use the look input and the
    // HUD, and the abilities use both cameras, so those have to be initialised first.
    engine::SceneObject* lookTarget = MakeLookTarget();
    game::LimitCameraRotation* look = Make("Look")->AddComponent<game::LimitCameraRotation>();
    audio_manager::AudioManager& audio = MakeAudio();
    game::UIManager* hud = MakeHud();
    game::CarInteraction* carButton = Button("car", Interaction::EnterExit_Car, hud->carImage);
    game::CarInteraction* hoseButton = Button("hose", Interaction::Grab_Firehose, hud->hoseImage);
    game::CarInteraction* waterButton = Button("water", Interaction::Water_Shoot, hud->waterImage);
    game::CarInteraction* sirenButton = Button("siren", Interaction::Siren, hud->sirenImage);
    game::CarInteraction* flasherButton = Button("flashers", Interaction::Flashers, hud->flasherImage);
    rope::RopeSolver* solver = Make("Rope Solver")->AddComponent<rope::RopeSolver>();
    // MakeHand assigns this and the next three members, so they must stay above the hand. Declared
    // below it, their null initialisers would run afterwards and wipe out what it stored.
    engine::SceneObject* nozzle = nullptr;
    engine::SceneObject* tip = nullptr;
    engine::Rig* armRig = nullptr;
    engine::ParticleSystem* stream = nullptr;
    game::Hand_IK* hand = MakeHand();
    camera_rig::OrbitCamera* simpleCamera = Make("Simple Camera")->AddComponent<camera_rig::OrbitCamera>();
    camera_rig::OrbitCamera* aimCamera = MakeAimCamera();
    game::Abilities* abilities = MakeAbilities();
    Truck truck = MakeTruck({5, 0, 0});

    engine::SceneObject* MakeLookTarget() {
        // A child of the camera, so it stays 20 units ahead of the view however the camera moves
        // or turns.
        engine::SceneObject* target = Make("Look Target", cameraObject);
        target->transform()->SetLocalPosition({0, 0, 20});
        return target;
    }
    audio_manager::AudioManager& MakeAudio() {
        // The manager is reached through a shared instance, so the clips are registered on it
        // again for each fixture.
        audio_manager::AudioManager& made = audio_manager::AudioManager::Instance();
        for (int i = 0; i < 3; ++i) {
            made.RegisterMusic(i, std::make_shared<engine::AudioClip>("track" + std::to_string(i), 60.0f));
        }
        made.RegisterSound(game::GameManager::WATER_SPRAY,
                           std::make_shared<engine::AudioClip>("spray", 1.0f));
        return made;
    }
    game::UIManager* MakeHud() {
        auto* made = Make("Truck HUD")->AddComponent<game::UIManager>();
        made->carCanvas = Make("car canvas");
        made->crosshair = Make("crosshair");
        made->crosshair->SetActive(false);
        made->carDistance = 3.0f;
        made->hoseDistance = 3.0f;
        return made;
    }
    game::CarInteraction* Button(const std::string& name, Interaction type,
                                 engine::Ref<engine::SceneObject>& slot) {
        engine::SceneObject* object = Make(name + " button");
        // The object stays off until the button has its type, images, caption and look input, so
        // the component starts with all of them set.
        object->SetActive(false);
        auto* button = object->AddComponent<game::CarInteraction>();
        button->currentInteraction = type;
        button->iconCircle = object->AddComponent<engine::Image>();
        button->waterOnOff = Make(name + " caption", object)->AddComponent<engine::TextLabel>();
        button->activeWaterCircle = engine::Sprite{"water on"};
        button->nonActiveWaterCircle = engine::Sprite{"water off"};
        button->cameraRotation = look;
        object->SetActive(true);
        // The slot is a reference to one of the HUD's image fields, so this assignment is what
        // ties the button to the HUD.
        slot = object;
        return button;
    }
    game::Hand_IK* MakeHand() {
        player->AddComponent<engine::RigBuilder>();
        engine::SceneObject* rigObject = Make("Arm Rig", player);
        armRig = rigObject->AddComponent<engine::Rig>();
        // At weight 0 the rig has no influence on the arm, so he starts in his plain animated pose
        // until something raises it.
        armRig->weight = 0.0f;
        nozzle = Make("Nozzle", player);
        nozzle->transform()->SetLocalPosition({0.3f, 0.4f, 0.5f});
        // Switching the nozzle off also switches off the tip below it, and with that the water
        // stream.
        nozzle->SetActive(false);
        tip = Make("Nozzle Tip", nozzle);
        tip->transform()->SetLocalPosition({0, 0, 0.3f});
        stream = tip->AddComponent<engine::ParticleSystem>();
        // Otherwise the water would start by itself as soon as the nozzle is switched on.
        stream->main.playOnAwake = false;
        auto* aim = Make("Nozzle Aim", rigObject)->AddComponent<engine::MultiAimConstraint>();
        aim->constrainedObject = nozzle->transform();
        auto* made = player->AddComponent<game::Hand_IK>();
        made->hose_Tip = tip->transform();
        made->waterStream = stream;
        made->rigs = {armRig};
        made->rigSmoothing = 2.0f;
        return made;
    }
    camera_rig::OrbitCamera* MakeAimCamera() {
        engine::SceneObject* object = Make("Aim Camera");
        // Switched off before the camera is added, so of the two firefighter cameras only the
        // simple one is active at the start.
        object->SetActive(false);
        return object->AddComponent<camera_rig::OrbitCamera>();
    }
    game::Abilities* MakeAbilities() {
        // The registry may still hold this template from an earlier fixture. The builder captures
        // nothing, so an earlier registration works just as well for this one.
        if (!engine::TemplateRegistry::Get().Has(kRopeTemplate)) {
            engine::TemplateRegistry::Get().Register(kRopeTemplate, [] {
                engine::SceneObject* made = engine::SceneObject::Create("Hose Rope");
                made->AddComponent<rope::Rope>();
                return made;
            });
        }
        // Edits the controller that the base scene gave the animator, so the animator has to exist
        // already.
        auto* controller = animator->runtimeAnimatorController().get();
        using Type = engine::AnimatorControllerParameterType;
        controller->parameters.push_back({"Grab", Type::Trigger, 0});
        controller->layers.push_back({"Hose", 0, {{"Hold"}}, "Hold", {}});
        // Needs the first layer to have a state already. The new layer is appended, so index 0 is
        // still the base scene's own layer.
        controller->layers[0].states[0].rootMotionSpeed = 2.0f;
        controller->layers[0].states[0].rootMotionParameter = "InputMagnitude";
        // Sets the same controller again after the edits, so that the animator takes up the added
        // trigger, layer and root motion.
        animator->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
        auto* made = player->AddComponent<game::Abilities>();
        made->ropeTemplate = kRopeTemplate;
        made->highFrictionMaterial = std::make_shared<rope::RopeCollisionMaterial>();
        made->thickness = 0.05f;
        made->cam_Simple = simpleCamera;
        made->cam_Aim = aimCamera;
        return made;
    }
    // Builds the truck switched off and activates it as the last step, so its components start
    // with cameras, lights, doors and hose connected. The positions of the parts are local to the
    // root: with the truck at x = 5, the left door at -1.8 stands at x = 3.2.
    Truck MakeTruck(const engine::Vector3& position) {
        Truck made;
        made.root = Make("Fire Truck");
        made.root->SetActive(false);
        made.root->SetLayer(kTruckLayer);
        made.root->transform()->SetPosition(position);
        made.body = made.root->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or collisions, so the truck stays where it is
        // parked.
        made.body->SetIsKinematic(true);
        engine::SceneObject* chassis = Make("Chassis", made.root);
        // The collider sits on this child, not on the root, so the child needs the truck layer
        // too.
        chassis->SetLayer(kTruckLayer);
        chassis->transform()->SetLocalPosition({0, 1.4f, 0});
        // The box reaches 1.25 to each side and 4 to the front and back. The doors at 1.8 lie 0.55
        // outside it, and the hose point at -5.5 lies 1.5 behind it, so he can walk up to them
        // without being blocked by the chassis.
        chassis->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 1.0f, 8.0f});
        made.controller = made.root->AddComponent<vehicle::VehicleController>();
        made.controller->canControl = false;
        made.controller->AddAxle(2.6f, 1.05f, 1.0f, true, false);
        made.controller->AddAxle(-2.6f, 1.05f, 1.0f, false, true);
        made.siren = made.root->AddComponent<engine::AudioSource>();
        made.siren->clip = std::make_shared<engine::AudioClip>("siren", 5.0f);
        made.siren->loop = true;
        // The siren has a looping clip but must stay silent until something plays it.
        made.siren->playOnAwake = false;
        made.flashers = made.root->AddComponent<game::CarLightAnimations>();
        auto* glass = Make("light glass", made.root)->AddComponent<engine::MeshRenderer>();
        glass->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        made.flashers->lights = glass;
        made.flashers->emissionLights = {std::make_shared<engine::Texture>("flash0", 4, 4),
                                         std::make_shared<engine::Texture>("flash1", 4, 4)};
        made.car = made.root->AddComponent<game::CarPreparations>();
        engine::SceneObject* tps = Make("tps camera", made.root);
        made.car->tpsCamera = tps->AddComponent<camera_rig::OrbitCamera>();
        // This view and the next are switched off so that neither competes with the firefighter's
        // cameras before he gets in.
        tps->SetActive(false);
        engine::SceneObject* fp = Make("fp camera", made.root);
        made.car->fpCamera = fp->AddComponent<camera_rig::FixedCamera>();
        fp->SetActive(false);
        made.car->xAxis = 30.0f;
        for (const float side : {-1.8f, 1.8f}) {
            engine::SceneObject* door = Make("door", made.root);
            door->SetTag("Door");
            door->transform()->SetLocalPosition({side, 1.0f, 0.0f});
            // The part component and the transform are stored in the same order, so index 0 is the
            // left door in both lists.
            made.doors.push_back(door->AddComponent<game::CarPartProperties>());
            made.car->doors.emplace_back(door->transform());
        }
        made.hose = Make("hose point", made.root);
        made.hose->SetTag("FireHose");
        made.hose->transform()->SetLocalPosition({0, 1.0f, -5.5f});
        made.car->hose = made.hose->transform();
        made.root->SetActive(true);
        return made;
    }

    /// Presses a HUD button as the event system would.
    static void Click(game::CarInteraction* button) { button->OnPointerClick(engine::PointerEventData{}); }

    /// Steps until `done` holds or `seconds` have passed; whether it holds.
    template <typename Done> bool StepUntil(Done done, float seconds) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step, so a change in that final frame still counts.
        for (float t = 0.0f; t < seconds; t += kStep) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
    /// Walks to the truck and gets in through the truck button.
    bool EnterTruck() {
        Click(carButton);
        // The firefighter's object is switched off once he is inside, and that marks the end of
        // the walk. The result is false if it takes longer than 10 simulated seconds.
        return StepUntil([&] { return !player->activeSelf(); }, 10.0f);
    }
    /// Walks to the hose point and takes or returns the hose; true once the grab has ended.
    bool UseHose() {
        // Read before the click, so that a change in either direction ends the wait, whether the
        // hose is taken or returned.
        const PartState before = hoseButton->currentPart;
        Click(hoseButton);
        return StepUntil([&] { return hoseButton->currentPart != before; }, 12.0f);
    }
};

} // namespace testing_support
