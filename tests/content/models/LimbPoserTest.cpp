/*
 * Steps simulated frames while setting animator parameters, layer weights and states, and reads
 * joint rotations to check how the limbs of firefighters and pedestrians are posed. Each fixture
 * builds its model and looks up the joints before the test body runs. Tests then set an input, let
 * time pass so the pose can settle, and measure it as a pitch, a pointing direction or the tilt of
 * the body.
 */
#include "content/models/LimbPoser.h"
#include "content/models/CharacterAnimators.h"
#include "content/models/FirefighterModel.h"
#include "content/models/PedestrianModel.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>

using namespace content;
using testing_support::WorldTest;

namespace {

/// Signed pitch of a joint in degrees; negative raises a limb forward.
float Pitch(engine::Transform* joint) {
    // DeltaAngle wraps the angle around zero, so an Euler angle of 330 reads as -30. The sign and
    // size comparisons in the tests depend on this.
    return engine::Mathf::DeltaAngle(0.0f, joint->localEulerAngles().x);
}

/// Where a limb that hangs down along -Y points, in world space.
engine::Vector3 Pointing(engine::Transform* joint) {
    return joint->TransformDirection({0.0f, -1.0f, 0.0f});
}

class LimbPoserTest : public WorldTest {
protected:
    // Members are initialised in declaration order, so the model must stay first: the animator and
    // the joints below are looked up on it.
    engine::SceneObject* firefighter = FirefighterModel::Build();
    engine::Animator* animator = firefighter->GetComponent<engine::Animator>();
    engine::Transform* leftLeg = firefighter->transform()->Find("LeftLeg");
    engine::Transform* rightLeg = firefighter->transform()->Find("RightLeg");
    engine::Transform* leftArm = firefighter->transform()->Find("LeftArm");

    /// The widest leg swing seen over `seconds` at the given speed.
    float WidestSwing(float magnitude, float seconds) {
        float widest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            animator->SetFloat("InputMagnitude", magnitude);
            Frame();
            // Opposition is checked on every frame, not just at the widest point.
            EXPECT_NEAR(Pitch(leftLeg), -Pitch(rightLeg), 0.01f) << "legs swing in opposition";
            widest = std::max(widest, std::abs(Pitch(leftLeg)));
        }
        return widest;
    }
};

TEST_F(LimbPoserTest, LegsSwingWiderWhenRunningThanWalkingAndStillWhenStanding) {
    const float walk = WidestSwing(0.4f, 2.0f);
    const float run = WidestSwing(1.0f, 2.0f);
    // Standing comes last so that the final pitch is read after a second at zero speed. The widest
    // value of that second can still include the end of the running swing, so it is only printed.
    const float stand = WidestSwing(0.0f, 1.0f);
    EXPECT_GT(run, 45.0f);
    EXPECT_GT(walk, 15.0f);
    EXPECT_LT(walk, run - 10.0f);
    EXPECT_LT(std::abs(Pitch(leftLeg)), 0.5f)
        << "standing still ends with the legs straight, widest " << stand;
}

TEST_F(LimbPoserTest, ArmsSwingAgainstTheLegOnTheSameSide) {
    animator->SetFloat("InputMagnitude", 1.0f);
    Simulate(0.6f);
    // Near vertical the sign of the pitch means little, so the leg must be clearly off centre
    // first. A product below zero then means opposite signs, as with -30 and 20.
    ASSERT_GT(std::abs(Pitch(leftLeg)), 5.0f);
    EXPECT_LT(Pitch(leftLeg) * Pitch(leftArm), 0.0f);
}

TEST_F(LimbPoserTest, HoldingTheHoseBringsEveryArmPieceForward) {
    animator->SetLayerWeight(CharacterAnimators::kHoseLayer, 1.0f);
    animator->SetFloat("InputMagnitude", 1.0f);
    Simulate(0.5f);
    // The sleeve belongs to the torso garment and is a separate joint from the bare arm, so both
    // have to be raised.
    engine::Transform* sleeve = firefighter->transform()->Find("Sk_Firefighter_Torso/RightArm");
    for (engine::Transform* arm : {leftArm, firefighter->transform()->Find("RightArm"), sleeve}) {
        // A z above 0.95 puts the arm within about 18 degrees of straight ahead, even though full
        // running speed is set at the same time.
        EXPECT_GT(Pointing(arm).z, 0.95f) << arm->name();
    }
    animator->SetLayerWeight(CharacterAnimators::kHoseLayer, 0.0f);
    animator->SetFloat("InputMagnitude", 0.0f);
    Simulate(1.0f);
    EXPECT_LT(Pointing(leftArm).y, -0.99f) << "arms hang again once the hose is put back";
}

TEST_F(LimbPoserTest, TheGrabTriggerReachesForwardBeforeTheHoseIsHeld) {
    animator->SetTrigger("Grab");
    Simulate(0.5f);
    // The hose layer's weight is not touched in this test, so the trigger alone has to raise the
    // arms.
    EXPECT_GT(Pointing(leftArm).z, 0.95f);
    Simulate(CharacterAnimators::kGrabSeconds + 0.5f);
    EXPECT_LT(Pointing(leftArm).y, -0.99f) << "with the layer still off the arms come down after the grab";
}

class PedestrianPose : public WorldTest {
protected:
    engine::SceneObject* person = PedestrianModel::Build(0);
    engine::Animator* animator = person->GetComponent<engine::Animator>();
    engine::Transform* model = person->transform()->Find("Model");
    engine::Transform* leftLeg = person->transform()->Find("Model/LeftLeg");

    // This is the cosine of the body's tilt: 1 when standing and 0 when lying flat.
    float Uprightness() const { return model->up().y; }
};

TEST_F(PedestrianPose, WalksWhileMoveIsSet) {
    animator->SetBool("Move", true);
    float widest = 0.0f;
    // The widest swing over 60 frames is used because a single frame could catch the leg passing
    // through vertical.
    for (int i = 0; i < 60; ++i) {
        Frame();
        widest = std::max(widest, std::abs(Pitch(leftLeg)));
    }
    EXPECT_GT(widest, 15.0f);
    animator->SetBool("Move", false);
    Simulate(1.0f);
    EXPECT_LT(std::abs(Pitch(leftLeg)), 0.5f);
}

TEST_F(PedestrianPose, LiesDownInTheFallStateAndGetsUpWithStandUp) {
    animator->SetBool("Move", true);
    Simulate(0.5f);
    // Move stays true while the state is entered by name, so the straight legs below show that
    // lying down suppresses the walk.
    animator->Play("fall");
    Simulate(1.0f);
    EXPECT_LT(std::abs(Uprightness()), 0.05f);
    EXPECT_LT(std::abs(Pitch(leftLeg)), 0.5f) << "no walking while lying";
    animator->Play("Stand Up");
    Simulate(CharacterAnimators::kStandUpSeconds * 0.5f);
    // The two bounds allow a tilt between roughly 18 and 73 degrees, which rules out both a body
    // still lying and one that snapped upright.
    EXPECT_GT(Uprightness(), 0.3f);
    EXPECT_LT(Uprightness(), 0.95f) << "halfway up";
    Simulate(CharacterAnimators::kStandUpSeconds);
    EXPECT_GT(Uprightness(), 0.999f);
}

TEST_F(PedestrianPose, FallFlagLaysTheBodyDownUntilCleared) {
    animator->SetBool("Fall", true);
    Simulate(1.0f);
    EXPECT_LT(std::abs(Uprightness()), 0.05f);
    animator->SetBool("Fall", false);
    Simulate(1.0f);
    EXPECT_GT(Uprightness(), 0.999f);
}

} // namespace
