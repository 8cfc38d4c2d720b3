/*
 * Drives a FadeCurtain through the Bool parameter of its animator and reads the result from the
 * alpha of the Image on the same object.
 */
#include "content/menu/FadeCurtain.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class FadeCurtainTest : public testing_support::WorldTest {};

TEST_F(FadeCurtainTest, DarkensWhileTheFlagIsSetAndClearsAfterwards) {
    engine::SceneObject* object = Make("Fade Screen");
    auto* image = object->AddComponent<engine::Image>();
    image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Fade", engine::AnimatorControllerParameterType::Bool, 0}};
    controller->layers = {{"Base", 1, {{"Clear"}}, "Clear", {}}};
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    object->AddComponent<content::FadeCurtain>();

    Simulate(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    animator->SetBool("Fade", true);
    // Half a second must land mid-fade, and the next 0.6 s makes 1.1 s in all, when alpha must be
    // exactly 1. Together the bounds accept a fade of about one second and reject an instant jump.
    Simulate(0.5f);
    EXPECT_GT(image->color.a, 0.3f);
    EXPECT_LT(image->color.a, 0.7f);
    Simulate(0.6f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    animator->SetBool("Fade", false);
    Simulate(1.1f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

} // namespace
