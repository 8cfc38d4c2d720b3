/*
 * Checks the Animator on a small controller with two layers: damped parameters, triggers, state
 * playback, cross-fades and layer weights. Firefighter builds that controller, and the fixture
 * gives a new one to each test's animator. Tests set parameters or play states, let frames pass
 * and read the result back by layer index, 0 for the base layer and 1 for the hose layer.
 */
#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"

using namespace engine;
using Type = AnimatorControllerParameterType;

namespace {

std::shared_ptr<AnimatorController> Firefighter() {
    auto controller = std::make_shared<AnimatorController>();
    // The third value is the starting value, so CanRun begins as true. Grab is the name of a
    // trigger here and also of a state on the hose layer.
    controller->parameters = {{"InputX", Type::Float}, {"CanRun", Type::Bool, 1.0f}, {"Grab", Type::Trigger}};
    AnimatorController::Layer base{"Base Layer", 1.0f, {{"Idle", 1.0f}, {"fall", 2.0f, 1.0f, false}}};
    AnimatorController::Layer hose{"Hose", 0.0f, {{"Empty", 1.0f}, {"Grab", 0.5f, 1.0f, false}}};
    // The first transition names no source state and waits for the trigger. The second has no
    // condition and leaves Grab when it has played through once, after 0.5 s.
    hose.transitions = {
        {"", "Grab", {{AnimatorConditionMode::If, "Grab"}}, 0.0f},
        {"Grab", "Empty", {}, 0.0f, true, 1.0f},
    };
    controller->layers = {base, hose};
    return controller;
}

class AnimatorTest : public testing_support::WorldTest {
protected:
    Animator* animator = nullptr;
    void SetUp() override {
        animator = Make("player")->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Firefighter());
    }
};

TEST_F(AnimatorTest, DampedFloatsApproachTheTargetWithoutOvershootAndZeroDampSetsAtOnce) {
    float previous = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        animator->SetFloat("InputX", 1.0f, 0.1f, kFrame);
        const float now = animator->GetFloat("InputX");
        ASSERT_GE(now, previous);
        ASSERT_LE(now, 1.0f);
        // The first frame must move the value, yet cover less than half the way; otherwise the
        // damping would have no visible effect.
        if (frame == 0) {
            EXPECT_GT(now, 0.0f);
            EXPECT_LT(now, 0.5f);
        }
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
    animator->SetFloat("InputX", -0.5f, 0.0f, kFrame);
    EXPECT_FLOAT_EQ(animator->GetFloat("InputX"), -0.5f);
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionItFires) {
    EXPECT_TRUE(animator->GetBool("CanRun"));
    animator->SetTrigger("Grab");
    EXPECT_TRUE(animator->GetBool("Grab"));
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Grab"));
    // The trigger stays set until a frame evaluates the transitions, and the transition that fires
    // then clears it.
    EXPECT_FALSE(animator->GetBool("Grab"));
    // The grab plays once (0.5 s), goes back to Empty and does not fire again.
    Simulate(0.6f);
    // State names match with or without their layer's name in front, so both forms are used here.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Hose.Empty"));
    Simulate(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));

    animator->SetTrigger("Grab");
    // Withdrawn before any frame has run, the trigger never reaches the transition.
    animator->ResetTrigger("Grab");
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    LogCapture log;
    animator->SetFloat("InputY", 1.0f);
    animator->SetFloat("InputY", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("InputY"), 0.0f);
    // The parameter exists but is a Float, so setting it as a Bool gets a warning of its own.
    animator->SetBool("InputX", true);
    animator->Play("Swim");
    animator->Play("Swim");
    // Two calls with the same unknown name leave a single line, which keeps a call made every
    // frame from flooding the log.
    EXPECT_EQ(log.Count("'InputY' does not exist"), 1);
    EXPECT_EQ(log.Count("'InputX' is a Float"), 1);
    EXPECT_EQ(log.Count("'Swim' could not be found"), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, StatesAdvanceByLengthAndSpeedFromWhereTheyWerePlayed) {
    animator->Play("fall");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.fall"));
    animator->speed = 2.0f;
    Simulate(0.5f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Half a second at speed 2 plays 1 s of the 2 s state, hence 0.5. The reported length stays at
    // 2 whatever the speed.
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    // The start point is a fraction of the state's length, so 0.25 begins 0.5 s in. With the time
    // scale at zero, the simulated frames leave it there.
    animator->Play("fall", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    Time::SetTimeScale(0.0f);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, CrossFadeReportsTheSourceUntilTheBlendEnds) {
    animator->CrossFadeInFixedTime("fall", 0.5f);
    EXPECT_TRUE(animator->IsInTransition(0));
    Simulate(0.25f);
    // Halfway through the fade the old state still counts as the current one, and the target is
    // reported as the next.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("fall"));
    Simulate(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("fall"));
    // The target's time runs from the start of the fade, not from its end: 0.25 s plus 0.3 s makes
    // 0.55 s of its 2 s, about 0.275.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f / 2.0f, 0.02f);
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndTheBaseLayerAlwaysCounts) {
    EXPECT_EQ(animator->GetLayerIndex("Hose"), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 1.5f);
    animator->SetLayerWeight(0, 0.0f);
    // A weight of 1.5 is cut to 1, while the base layer ignores the request for 0 and keeps its
    // full weight.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    LogCapture log;
    animator->SetLayerWeight(5, 1.0f);
    EXPECT_TRUE(log.Contains("layer 5 does not exist"));
    // Reading a layer that does not exist gives a state info that does not match Idle, so the
    // query itself does not fail.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(5).IsName("Idle"));
}

} // namespace
