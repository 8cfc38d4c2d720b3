#pragma once

#include "engine/animation/MultiAimConstraint.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"

#include <vector>

namespace game {

/// The firefighter's arm-aiming rig: blends the rigs in while the hose is taken and out when it is put
/// back, showing the nozzle meanwhile; its aim constraints point the arms and the nozzle at the look
/// target in front of the main camera. The scene's water jet rides on the nozzle tip, so the water's
/// sweep follows the aim.
class Hand_IK : public engine::Component {
public:
    /// The nozzle tip; its parent object is the visible nozzle.
    engine::Ref<engine::Transform> hose_Tip;
    /// The water jet leaving the nozzle.
    engine::Ref<engine::ParticleSystem> waterStream;
    /// First child of the main camera, taken at creation.
    engine::Ref<engine::Transform> lookTarget;
    /// Every aim constraint below this object.
    std::vector<engine::Ref<engine::MultiAimConstraint>> aimConstraints;
    /// The rigs blended in and out (set on the scene); the last one decides when a blend is done.
    std::vector<engine::Ref<engine::Rig>> rigs;
    /// Own rig builder.
    engine::Ref<engine::RigBuilder> rigBuilder;
    /// A blend in or out is pending.
    bool activateRig = false;
    bool deactivateRig = false;
    /// Weight change per second.
    float rigSmoothing = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Moves every rig's weight toward `target` by one step.
    void StepWeights(float target, float step);
    /// Puts the scene's water sweep on the nozzle tip, sweeping along the nozzle.
    void MountWaterJet();
};

} // namespace game
