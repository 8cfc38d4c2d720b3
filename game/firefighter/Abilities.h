#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Templates.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/rope/Rope.h"
#include "packages/rope/RopeAttachment.h"
#include "packages/rope/RopeBlueprint.h"
#include "packages/rope/RopeCollisionMaterial.h"
#include "packages/rope/RopeSolver.h"

#include <memory>
#include <vector>

namespace game {

class CarInteraction;
class CarPreparations;
class Hand_IK;
class LimitCameraRotation;
class MovementInput;

/// The firefighter's actions: completes the truck and hose requests that the HUD raises on
/// MovementInput by walking to the closest door or hose point, then gets into the truck, or takes
/// the hose (a rope from the truck's hose point to the nozzle) and on a second visit puts it back.
class Abilities : public engine::Component {
public:
    /// Own controller, taken at creation.
    engine::Ref<MovementInput> playerInput;
    /// Own rig blender, taken at creation.
    engine::Ref<Hand_IK> hand_IK;
    /// Truck of the last door entered or hose point used.
    engine::Ref<CarPreparations> lastCarController;
    /// The hose is in the hand.
    bool hoseEquiped = false;
    /// The scene's rope solver; looked up when enabled if not set.
    engine::Ref<rope::RopeSolver> ropeSolver;
    /// The current hose rope; empty while no hose is out.
    engine::Ref<rope::Rope> hoseRope;
    /// Path blueprint generated for the current rope.
    std::shared_ptr<rope::RopeBlueprint> hoseBlueprint;
    /// Given to every hose rope (set on the scene).
    std::shared_ptr<rope::RopeCollisionMaterial> highFrictionMaterial;
    /// Template of a hose rope object carrying a Rope (set on the scene).
    engine::Template ropeTemplate;
    /// Diameter of each rope control point, metres (set on the scene).
    float thickness = 0.1f;
    /// The live instance of `ropeTemplate`.
    engine::Ref<engine::SceneObject> rope;
    /// [truck hose point, nozzle tip] of the current rope.
    std::vector<engine::Ref<engine::Transform>> handPoints;
    /// One pin per rope end, same order as `handPoints`.
    std::vector<engine::Ref<rope::RopeAttachment>> attachments;
    /// Walking rig and hose-aiming rig.
    engine::Ref<camera_rig::OrbitCamera> cam_Simple;
    engine::Ref<camera_rig::OrbitCamera> cam_Aim;
    /// A truck was entered once; only the first entry picks a random music track.
    bool firstEntering = false;
    /// The HUD's truck and hose buttons, taken at creation.
    engine::Ref<CarInteraction> carInput;
    engine::Ref<CarInteraction> hoseInput;
    /// The scene's touch look input, taken at creation.
    engine::Ref<LimitCameraRotation> cameraControll;

    /// Gets into the truck of the closest door and hands control to it.
    void EnterCar();
    /// Starts the grab at the closest hose point; the hose is taken or put back 2 s later.
    void GrabFireHose();
    /// After `delay` seconds toggles the hose held through `hoseInput`.
    engine::Routine WaitForGrabEnd(float delay, engine::Ref<CarInteraction> hoseInput);
    /// After 1 s builds the rope from the truck's hose point to the nozzle.
    engine::Routine AttachRopeToPlayer();
    /// A fresh rope object under the solver with a new, empty blueprint.
    void CreateNewRope();
    /// Adds one control point per world point to the blueprint's path ("Hook0", "Hook1", ...).
    void PlaceNewRope(const std::vector<engine::Vector3>& points);
    /// Pins rope end i to `objects[i]`.
    void CreateAttachments(const std::vector<engine::Ref<engine::Transform>>& objects);
    /// Moves the rope's end point to the nozzle tip (a development aid, key L).
    void UpdateRope();
    /// Puts the hose back: rig, layer and crosshair off, rope destroyed, walking camera back.
    void DestroyRope();
    /// Aiming camera on.
    void HoseCamera();
    /// Walking camera on.
    void SimpleCamera();
    /// Hides the water button and ends the current action (bound on the scene).
    void EnableRun();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// Touch look sensitivity on both axes.
    void SetLookSensitivity(float sensitivity);
    /// The default rope collision layers without those of the firefighter and the truck.
    int RopeCollisionLayers() const;
};

} // namespace game
