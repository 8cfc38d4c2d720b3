/*
 * Checks that an animator's current state moves its object along the object's own forward at a
 * speed scaled by a float parameter. Walker builds a two-state controller whose transitions follow
 * that parameter, and the fixture turns the object so that travel shows up in x. The tests cover
 * free movement, movement through a character controller into a wall, and movement switched off
 * while the velocity is still reported.
 */
#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

#include <vector>

using namespace engine;
using Type = AnimatorControllerParameterType;

namespace {

/// Idle carries nothing; Locomotion carries 4 m/s forward at "InputMagnitude" 1.
std::shared_ptr<AnimatorController> Walker() {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"InputMagnitude", Type::Float}};
    AnimatorController::State idle{"Idle"};
    AnimatorController::State locomotion{"Locomotion"};
    locomotion.rootMotionSpeed = 4.0f;
    locomotion.rootMotionParameter = "InputMagnitude";
    AnimatorController::Layer base{"Base", 1.0f, {idle, locomotion}, "Idle", {}};
    // A magnitude of 0 fails the Greater test and passes the Less test, so it settles in Idle,
    // while 0.5 and 1 settle in Locomotion.
    base.transitions = {
        {"Idle", "Locomotion", {{AnimatorConditionMode::Greater, "InputMagnitude", 0.0f}}, 0.0f},
        {"Locomotion", "Idle", {{AnimatorConditionMode::Less, "InputMagnitude", 1e-4f}}, 0.0f}};
    controller->layers = {base};
    return controller;
}

class RootMotionTest : public testing_support::WorldTest {
protected:
    SceneObject* walker = Make("walker");
    Animator* animator = walker->AddComponent<Animator>();

    void SetUp() override {
        animator->SetRuntimeAnimatorController(Walker());
        walker->transform()->SetRotation(QuaternionMath::Euler(0, 90, 0));
    }
};

TEST_F(RootMotionTest, CarriesTheObjectForwardInProportionToItsParameter) {
    struct Case {
        float magnitude;
        float metresPerSecond;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 4.0f}}) {
        SCOPED_TRACE(c.magnitude);
        walker->transform()->SetPosition({0, 0, 0});
        animator->SetFloat("InputMagnitude", c.magnitude);
        // Lets the new parameter value pick the state before the measured second begins. Any
        // travel in this frame counts too: at 4 m/s a 60th of a second is about 0.07 m, inside the
        // 0.1 tolerance.
        Frame();
        Simulate(1.0f);
        // Turned 90 degrees about y, forward is +x.
        EXPECT_NEAR(walker->transform()->position().x, c.metresPerSecond, 0.1f);
        EXPECT_NEAR(walker->transform()->position().z, 0.0f, 1e-3f);
        EXPECT_NEAR(animator->velocity().x, c.metresPerSecond, 1e-3f);
    }
}

TEST_F(RootMotionTest, GoesThroughTheCharacterMoverSoWallsStopIt) {
    walker->transform()->SetPosition({0, 1, 0});
    walker->AddComponent<CharacterController>();
    SceneObject* wall = Make("wall");
    wall->transform()->SetPosition({2, 1, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});
    animator->SetFloat("InputMagnitude", 1.0f);
    // Unobstructed, two seconds at 4 m/s would cover about 8 m. The wall is 0.2 thick around x =
    // 2, so its near face is at 1.9, and the bounds below mean the walker came close without its
    // position reaching that face.
    Simulate(2.0f);
    EXPECT_GT(walker->transform()->position().x, 1.0f);
    EXPECT_LT(walker->transform()->position().x, 1.9f);
}

TEST_F(RootMotionTest, OffWhenNotApplied) {
    animator->applyRootMotion = false;
    animator->SetFloat("InputMagnitude", 1.0f);
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(walker->transform()->position().x, 0.0f);
    EXPECT_NEAR(animator->velocity().x, 4.0f, 1e-3f);
}

} // namespace
