/*
 * Fits a finished door model with one of three ways to open: a tap on its tagged doorway, an
 * automatic opener that goes by the walker's tag, or an animator with open and close states. The
 * last two share the same kind of trigger volume, placed on the door object itself, while the tap
 * relies on the model's doorway child. Each method adds its components without looking for earlier
 * ones, so a door should get one of them, once.
 */
#include "content/city/DoorBuilder.h"

#include "content/models/DoorModels.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/missions/Door.h"
#include "game/missions/DoorIteraction.h"
#include "game/missions/QA_Door.h"

#include <memory>

namespace content {

namespace {

/// The layer rays and sweeps skip, so no camera, jet or walker's look-ahead stops at the volume.
constexpr int kIgnoreRaycastLayer = 2;
// SetLayer takes a layer's index while the physics constant is a bit mask, so index 2 has to match
// mask 4.
static_assert(engine::Physics::IgnoreRaycastLayer == 1 << kIgnoreRaycastLayer);

/// Seconds the leaf takes to swing, as its legacy clips do.
constexpr float kSwing_s = 0.8f;

/// Stands closed until told to open or close, then holds the last pose.
std::shared_ptr<engine::AnimatorController> SwingStates() {
    // Built on the first call; every later door is handed the same controller, so it must hold
    // nothing particular to one door.
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        engine::AnimatorController::Layer base;
        base.name = "Base";
        base.states = {{"Closed", 1.0f},
                       {DoorModels::kTapOpen, kSwing_s, 1.0f, false},
                       {DoorModels::kTapClose, kSwing_s, 1.0f, false}};
        base.defaultState = "Closed";
        made->layers = {base};
        return made;
    }();
    return controller;
}

void Volume(engine::SceneObject* door, float width, float height, float depth) {
    door->SetLayer(kIgnoreRaycastLayer);
    auto* volume = door->AddComponent<engine::BoxCollider>();
    volume->SetSize({width, height, depth});
    // Shifted by half its height and depth, the box stands on the door's origin and lies wholly on
    // its +z side: a depth of 2 spans z 0 to 2.
    volume->SetCenter({0.0f, height * 0.5f, depth * 0.5f});
    volume->SetIsTrigger(true);
}

} // namespace

void DoorBuilder::TapToOpen(engine::SceneObject* door) {
    if (engine::Transform* doorway = door->transform()->Find(DoorModels::kDoorway)) {
        doorway->gameObject()->SetTag(kHouseDoorTag);
    }
    door->AddComponent<game::Door>()->doorTag = kHouseDoorTag;
}

void DoorBuilder::WalkInto(engine::SceneObject* door, float width, float height, float depth) {
    Volume(door, width, height, depth);
    auto* opener = door->AddComponent<game::QA_Door>();
    opener->isAutomatic = true;
    opener->DoubleSidesOpen = true;
    opener->PlayerTag = kWalkerTag;
}

void DoorBuilder::OpensForAnyone(engine::SceneObject* door, float width, float height, float depth) {
    Volume(door, width, height, depth);
    door->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(SwingStates());
    door->AddComponent<game::DoorIteraction>();
}

} // namespace content
