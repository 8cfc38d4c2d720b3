#include "content/templates/FirefighterTemplate.h"

#include "content/models/FirefighterModel.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/MultiAimConstraint.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Templates.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/Hand_IK.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GlobalResistance.h"
#include "game/truck/WaterTool.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;

std::vector<Transform*> Descendants(SceneObject& root, std::string_view name) {
    std::vector<Transform*> found;
    for (Transform* child : root.GetComponentsInChildren<Transform>(true)) {
        if (child->gameObject()->name() == name) {
            found.push_back(child);
        }
    }
    return found;
}

Transform* Descendant(SceneObject& root, std::string_view name) {
    const std::vector<Transform*> found = Descendants(root, name);
    return found.empty() ? nullptr : found.front();
}

/// Base-layer state of walking with the hose held.
constexpr const char* kHoseWalkState = "Hose Walk";

/// The locomotion state carries the body forward at this pace at full stick.
constexpr float kStrideSpeed = 3.5f;
/// Seconds the body takes to change between the free walk and the walk with the hose.
constexpr float kHoseWalkBlend = 0.25f;

/// Walking and running move the body by root motion, faster the further the stick is pushed. With
/// the hose in his hands the body faces the view to aim, so a stride along its facing would walk him
/// where he looks whatever the stick says: that walk has no root motion of its own and the
/// controller's view-relative step alone carries him, sideways and backwards as well as forwards.
void DriveLocomotion(SceneObject& root) {
    using Condition = engine::AnimatorController::Condition;
    using Mode = engine::AnimatorConditionMode;
    auto& animator = *root.GetComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>(*animator.runtimeAnimatorController());
    engine::AnimatorController::Layer& base = controller->layers.front();
    for (engine::AnimatorController::State& state : base.states) {
        if (state.name == "Locomotion") {
            state.rootMotionSpeed = kStrideSpeed;
            state.rootMotionParameter = "InputMagnitude";
        }
    }
    base.states.push_back({kHoseWalkState, 1.0f, 1.0f, true, 0.0f, {}});
    base.transitions.push_back({"Locomotion",
                                kHoseWalkState,
                                {Condition{Mode::IfNot, "CanRun", 0.0f}},
                                kHoseWalkBlend,
                                false,
                                1.0f});
    base.transitions.push_back(
        {kHoseWalkState, "Locomotion", {Condition{Mode::If, "CanRun", 0.0f}}, kHoseWalkBlend, false, 1.0f});
    animator.SetRuntimeAnimatorController(std::move(controller));
    animator.applyRootMotion = true;
}

void Aim(SceneObject& rig, const char* name, Transform& constrained, const engine::Vector3& axis) {
    auto* aim = SceneObject::Create(name, &rig)->AddComponent<engine::MultiAimConstraint>();
    aim->constrainedObject = &constrained;
    aim->aimAxis = axis;
}

/// Both arms (every sleeve posed with them too) swing their forward axis, along which the nozzle in
/// the hand points, towards the look target; the nozzle then lines itself up exactly.
SceneObject* AimRig(SceneObject& root, Transform& nozzle) {
    SceneObject* rig = SceneObject::Create("Aim Rig", &root);
    rig->AddComponent<engine::Rig>()->weight = 0.0f;
    for (const char* arm : {"RightArm", "LeftArm"}) {
        for (Transform* limb : Descendants(root, arm)) {
            Aim(*rig, "Arm Aim", *limb, engine::axis::Forward);
        }
    }
    Aim(*rig, "Nozzle Aim", nozzle, engine::axis::Up);
    return rig;
}

/// A thin, slightly spreading stream that arcs down with distance and splashes on what it meets,
/// drawn as one unbroken jet; the water button plays and stops it.
engine::ParticleSystem* WaterJet(Transform& tip) {
    SceneObject* jet = SceneObject::Create("Water Jet", tip.gameObject());
    auto* water = jet->AddComponent<engine::ParticleSystem>();
    water->main.playOnAwake = false;
    water->main.startLifetime = 0.8f;
    water->main.startSpeed = 13.0f;
    water->main.startSize = 0.16f;
    water->main.startColor = engine::Color(0.62f, 0.82f, 1.0f, 1.0f);
    water->main.gravityModifier = 0.5f;
    water->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    water->main.maxParticles = 240;
    water->emission.rateOverTime = 160.0f;
    water->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    water->shape.angle = 3.0f;
    water->shape.radius = 0.03f;
    water->collision.enabled = true;
    water->collision.sendCollisionMessages = true;
    water->collision.bounce = 0.1f;
    water->collision.dampen = 0.6f;
    water->collision.lifetimeLoss = 0.4f;
    water->trails.enabled = true;
    water->trails.widthMultiplier = 1.4f;
    jet->AddComponent<game::WaterTool>();
    return water;
}

} // namespace

engine::SceneObject* FirefighterTemplate::Build(bool startingKit) {
    SceneObject* root = FirefighterModel::Build(startingKit);
    // Every part of him, so a camera that comes in close can leave his whole body undrawn.
    for (Transform* part : root->GetComponentsInChildren<Transform>(true)) {
        part->gameObject()->SetLayer(kPlayerLayer);
    }
    SceneObject* anchor = SceneObject::Create("Player Anchor", root);
    anchor->SetTag(kPlayerTag);
    DriveLocomotion(*root);

    auto* movement = root->AddComponent<game::MovementInput>();
    movement->groundCheck = Descendant(*root, "GroundCheck");
    movement->groundLayer = 1 << 0;

    Transform& tip = *engine::Ref<Transform>(Descendant(*root, "HoseTip"));
    // The tip's forward axis is the nozzle's length, which is the way the water leaves it.
    tip.SetLocalRotation(engine::QuaternionMath::FromToRotation(engine::axis::Forward, engine::axis::Up));
    SceneObject* rig = AimRig(*root, *tip.parent());
    root->AddComponent<engine::RigBuilder>();
    auto* hands = root->AddComponent<game::Hand_IK>();
    hands->hose_Tip = &tip;
    hands->waterStream = WaterJet(tip);
    hands->rigs.emplace_back(rig->GetComponent<engine::Rig>());

    root->AddComponent<game::Abilities>();
    auto* survival = root->AddComponent<game::GlobalResistance>();
    survival->maxDistance = 12.0f;
    survival->delay = 0.5f;
    return root;
}

void FirefighterTemplate::Register() {
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::TemplateRegistry::Get().Register(kName, [] { return Build(false); });
}

} // namespace content
