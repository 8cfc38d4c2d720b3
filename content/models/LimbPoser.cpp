/*
 * Turns animator parameters and states into limb rotations. Start finds the joints by name, once;
 * after that LateUpdate reads the targets for lying, speed and reaching, eases the stored values
 * towards them and lets Apply write the rotations. Lying is settled first because it suppresses
 * walking. The stored values carry over from frame to frame, so a sudden change in the animator
 * becomes a short movement.
 */
#include "content/models/LimbPoser.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// These indices must keep the order of kLimbNames, as both address limbs_.
constexpr int kLeftArm = 0;
constexpr int kRightArm = 1;
constexpr int kLeftLeg = 2;
constexpr int kRightLeg = 3;
/// A swing grows or fades over about a fifth of a second instead of snapping.
constexpr float kSwingSettle_s = 0.2f;

} // namespace

void LimbPoser::Start() {
    if (!animator) {
        animator = GetComponentInParent<engine::Animator>();
    }
    Collect(transform());
}

// Walks the whole subtree, so limbs and the clothing pieces nested in garments land in the same
// list. Objects added after Start are not picked up.
void LimbPoser::Collect(engine::Transform* node) {
    for (engine::Transform* child : node->children()) {
        for (int limb = 0; limb < 4; ++limb) {
            if (child->name() == kLimbNames[limb]) {
                limbs_[static_cast<std::size_t>(limb)].emplace_back(child);
            }
        }
        Collect(child);
    }
}

// Lets the optional parameters be absent: an empty name or one the controller lacks is never read
// from the animator.
bool LimbPoser::HasParameter(const std::string& name) const {
    if (name.empty() || !animator->runtimeAnimatorController()) {
        return false;
    }
    const auto& parameters = animator->runtimeAnimatorController()->parameters;
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const auto& parameter) { return parameter.name == name; });
}

float LimbPoser::TargetSpeed() const {
    if (HasParameter(speedParameter)) {
        return engine::Mathf::Clamp01(animator->GetFloat(speedParameter));
    }
    // Reached only when the controller has no speed parameter, which therefore takes priority over
    // this one.
    if (HasParameter(moveParameter) && animator->GetBool(moveParameter)) {
        return walkSpeed;
    }
    return 0.0f;
}

float LimbPoser::TargetArmsForward() const {
    float target = hoseLayer >= 0 ? animator->GetLayerWeight(hoseLayer) : 0.0f;
    const bool grabbing =
        (HasParameter(grabName) && animator->GetBool(grabName)) ||
        (hoseLayer >= 0 && animator->GetCurrentAnimatorStateInfo(hoseLayer).IsName(grabName));
    return grabbing ? 1.0f : target;
}

float LimbPoser::TargetLying(bool& followClip) const {
    followClip = false;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Standing up is tested before falling, so it wins even if the fall parameter is still set. At
    // a normalizedTime of 0.25 the body is 0.75 down.
    if (!standUpState.empty() && state.IsName(standUpState)) {
        followClip = true;
        return 1.0f - engine::Mathf::Clamp01(state.normalizedTime);
    }
    if ((!fallState.empty() && state.IsName(fallState)) ||
        (HasParameter(fallParameter) && animator->GetBool(fallParameter))) {
        return 1.0f;
    }
    return 0.0f;
}

void LimbPoser::LateUpdate() {
    const float dt = engine::Time::deltaTime();

    bool followClip = false;
    const float lyingTarget = TargetLying(followClip);
    // While standing up the body follows the clip only downwards in value. If the fall was cut
    // short at 0.4 and the clip asks for 0.9, the value moves there at the normal rate instead of
    // jumping.
    lying_ = followClip && lyingTarget < lying_
                 ? lyingTarget
                 : engine::Mathf::MoveTowards(lying_, lyingTarget, dt / fall_s);

    // Nobody walks while lying down.
    const float speed = lying_ > 0.0f ? 0.0f : TargetSpeed();
    // Maps the range from walkSpeed to 1 onto 0 to 1: speed 0.75 gives 0.5, hence a swing of 39
    // degrees and a cadence of 2.1. walkSpeed must stay below 1 or this divides by zero.
    const float run = engine::Mathf::Clamp01((speed - walkSpeed) / (1.0f - walkSpeed));
    const float swingTarget = speed < walkSpeed ? walkSwing_deg * speed / walkSpeed
                                                : engine::Mathf::Lerp(walkSwing_deg, runSwing_deg, run);
    swing_ = engine::Mathf::MoveTowards(swing_, swingTarget, runSwing_deg * dt / kSwingSettle_s);
    cadence_ = speed < walkSpeed ? walkCadence : engine::Mathf::Lerp(walkCadence, runCadence, run);
    phase_ = engine::Mathf::Repeat(phase_ + cadence_ * dt, 1.0f);

    armsForward_ = engine::Mathf::MoveTowards(armsForward_, TargetArmsForward(), dt / reach_s);
    Apply();
}

void LimbPoser::Apply() {
    const float stride = std::sin(phase_ * 2.0f * engine::Mathf::Pi);
    const float legPitch = swing_ * stride;
    const float armSwing = -legPitch * armShare;
    // Opposite arm and leg move together. With swing 28 and stride 1 the left leg gets 28, the
    // right leg -28, the left arm -19.6 and the right arm 19.6, before the arms blend towards the
    // hold pitch.
    const float pitches[4] = {engine::Mathf::Lerp(armSwing, holdArmPitch_deg, armsForward_),
                              engine::Mathf::Lerp(-armSwing, holdArmPitch_deg, armsForward_), legPitch,
                              -legPitch};
    for (int limb : {kLeftArm, kRightArm, kLeftLeg, kRightLeg}) {
        for (const engine::Ref<engine::Transform>& joint : limbs_[static_cast<std::size_t>(limb)]) {
            if (joint) {
                // Replaces the joint's rotation entirely, so a limb object cannot keep a resting
                // angle of its own.
                joint->SetLocalRotation(engine::QuaternionMath::Euler(pitches[limb], 0.0f, 0.0f));
            }
        }
    }
    if (lyingPivot) {
        lyingPivot->SetLocalRotation(engine::QuaternionMath::Euler(-90.0f * lying_, 0.0f, 0.0f));
    }
}

} // namespace content
