/*
 * Prepares the aim constraints once and then fades the rigs on request. Abilities raises
 * activateRig or deactivateRig, and Update moves the weights each frame until the last rig reaches
 * its end value, then clears the flag. The nozzle is the parent of hose_Tip, so Update needs both
 * that parent and at least one rig while a blend is pending.
 */
#include "game/firefighter/Hand_IK.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Camera.h"
#include "game/fire/RaycastExtinguish.h"

namespace game {

void Hand_IK::Awake() {
    rigBuilder = GetComponent<engine::RigBuilder>();
    if (engine::Camera* camera = engine::Camera::main(); camera && camera->transform()->childCount() > 0) {
        lookTarget = camera->transform()->GetChild(0);
    }
    aimConstraints.clear();
    for (engine::MultiAimConstraint* constraint : GetComponentsInChildren<engine::MultiAimConstraint>(true)) {
        aimConstraints.emplace_back(constraint);
    }
    // Without a main camera that has a child, the constraints keep the sources they already had.
    if (lookTarget) {
        for (const engine::Ref<engine::MultiAimConstraint>& constraint : aimConstraints) {
            constraint->sourceObjects = {{lookTarget, 1.0f}};
        }
    }
    // Comes last so that the rig is built with the sources assigned above.
    rigBuilder->Build();
}

void Hand_IK::Start() {
    MountWaterJet();
}

void Hand_IK::MountWaterJet() {
    if (!hose_Tip) {
        return;
    }
    // Instance() caches the jet before it goes under a nozzle that may be hidden, where a search for
    // active objects would no longer find it.
    engine::Transform& jet = *Cindral::RaycastExtinguish::Instance()->transform();
    jet.SetParent(hose_Tip.Get(), false);
    jet.SetLocalPosition(engine::Vector3(0.0f));
    // The jet sweeps along its up axis; the nozzle shoots along its forward axis.
    jet.SetLocalRotation(engine::QuaternionMath::FromToRotation(engine::axis::Up, engine::axis::Forward));
}

void Hand_IK::StepWeights(float target, float step) {
    for (const engine::Ref<engine::Rig>& rig : rigs) {
        rig->weight = engine::Mathf::MoveTowards(rig->weight, target, step);
    }
}

void Hand_IK::Update() {
    if (!activateRig && !deactivateRig) {
        return;
    }
    // At 2 per second and a 0.02 s frame the step is 0.04, so a full blend takes about 25 frames.
    const float step = rigSmoothing * engine::Time::deltaTime();
    const engine::Ref<engine::Rig> last = rigs.empty() ? engine::Ref<engine::Rig>() : rigs.back();
    engine::SceneObject& nozzle = *engine::Ref<engine::Transform>(hose_Tip->parent())->gameObject();
    if (activateRig) {
        if (last->weight < 1.0f) {
            StepWeights(1.0f, step);
            nozzle.SetActive(true);
        }
        if (last->weight >= 1.0f) {
            activateRig = false;
        }
    }
    // The nozzle is hidden on the first step of the fade, not at its end.
    if (deactivateRig) {
        if (last->weight > 0.0f) {
            StepWeights(0.0f, step);
            nozzle.SetActive(false);
        }
        if (last->weight <= 0.0f) {
            deactivateRig = false;
        }
    }
}

} // namespace game
