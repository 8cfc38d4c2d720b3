#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace content {

/// Poses a procedural character from its animator, which holds parameters and states but no poses:
/// legs and arms swing with the walking speed, arms reach forward while the hose is grabbed or held,
/// and the body lies down while falling and gets up with the stand-up state. Every object below the
/// character named after a limb ("LeftArm", "RightArm", "LeftLeg", "RightLeg") is posed, so clothing
/// pieces hung from the same joints move with the limbs they cover.
class LimbPoser : public engine::Component {
public:
    static constexpr const char* kLimbNames[4] = {"LeftArm", "RightArm", "LeftLeg", "RightLeg"};

    /// The animator read each frame; the nearest one in the parents when left empty.
    engine::Ref<engine::Animator> animator;
    /// Float parameter of the walking speed, 0 standing to 1 running; empty when `moveParameter` is used.
    std::string speedParameter = "InputMagnitude";
    /// Bool parameter meaning "walking", read as the speed `walkSpeed`; empty when not used.
    std::string moveParameter;
    /// Speed a `moveParameter` walker moves at, on the 0..1 scale.
    float walkSpeed = 0.5f;
    /// Layer whose weight means the hose is held; -1 when there is none.
    int hoseLayer = -1;
    /// Trigger (or state of `hoseLayer`) of the grab that brings the arms forward.
    std::string grabName = "Grab";
    /// Bool parameter and state names that lay the body down; "Stand Up" raises it over the state's
    /// play-through.
    std::string fallParameter = "Fall";
    std::string fallState = "fall";
    std::string standUpState = "Stand Up";
    /// The joint turned to lay the body down (at the feet); nothing lies down when empty.
    engine::Ref<engine::Transform> lyingPivot;

    /// Leg swing at a walk and at a run, degrees each way from hanging straight.
    float walkSwing_deg = 28.0f;
    float runSwing_deg = 50.0f;
    /// Full strides per second at a walk and at a run.
    float walkCadence = 1.6f;
    float runCadence = 2.6f;
    /// Arms swing this share of the legs' angle.
    float armShare = 0.7f;
    /// Arm pitch with the hose held; negative pitches raise the arm forward.
    float holdArmPitch_deg = -80.0f;
    /// Seconds to fall flat and to bring the arms up.
    float fall_s = 0.5f;
    float reach_s = 0.25f;

    /// The current swing amplitude, degrees.
    float swing() const { return swing_; }
    /// 0 arms free to 1 arms forward.
    float armsForward() const { return armsForward_; }
    /// 0 standing to 1 lying flat.
    float lying() const { return lying_; }

    void Start() override;
    void LateUpdate() override;

private:
    float TargetSpeed() const;
    float TargetArmsForward() const;
    float TargetLying(bool& followClip) const;
    bool HasParameter(const std::string& name) const;
    void Collect(engine::Transform* node);
    void Apply();

    std::array<std::vector<engine::Ref<engine::Transform>>, 4> limbs_;
    float phase_ = 0.0f;
    float swing_ = 0.0f;
    float cadence_ = 0.0f;
    float armsForward_ = 0.0f;
    float lying_ = 0.0f;
};

} // namespace content
