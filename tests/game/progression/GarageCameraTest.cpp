/*
 * Checks the menu camera's ride along a dolly path: it moves at the smoothing speed, fades at the
 * end of the path, and starts again from position 0 on a drawn section. The fixture supplies two
 * short paths, a player to look at and an animator with the fade flag.
 */
#include "game/progression/GarageCamera.h"

#include "engine/animation/AnimatorController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class GarageCameraTest : public testing_support::WorldTest {
protected:
    game::GarageCamera* camera = nullptr;
    camera_rig::DollyCamera* dolly = nullptr;
    engine::Animator* fade = nullptr;
    engine::SceneObject* player = nullptr;

    void SetUp() override {
        player = Make("garage player");
        player->SetTag("Player");
        engine::SceneObject* object = Make("title camera");
        // Stays inactive while its components are wired, so the camera wakes with its sections and
        // fade animator in place.
        object->SetActive(false);
        dolly = object->AddComponent<camera_rig::DollyCamera>();
        camera = object->AddComponent<game::GarageCamera>();
        camera->smoothing = 2.0f;
        for (int s = 0; s < 2; ++s) {
            auto* path = Make("section " + std::to_string(s))->AddComponent<camera_rig::DollyPath>();
            // Three waypoints put the end of the path at position 2.
            path->waypoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
            camera->sections.emplace_back(path);
        }
        auto controller = std::make_shared<engine::AnimatorController>();
        // The test reads the flag under this name, so the controller has to declare it.
        controller->parameters = {{"Fade", engine::AnimatorControllerParameterType::Bool}};
        controller->layers = {{"Base", 1.0f, {{"Idle", 1.0f}}}};
        fade = Make("fade")->AddComponent<engine::Animator>();
        fade->SetRuntimeAnimatorController(controller);
        camera->fadeAnimator = fade;
        object->SetActive(true);
    }
};

TEST_F(GarageCameraTest, RidesASectionToItsEndThenFadesOntoANewOne) {
    Frame();
    EXPECT_EQ(camera->mainMenuCamera.Get(), dolly);
    EXPECT_EQ(dolly->lookAt.Get(), player->transform());
    // The section is drawn, so the test accepts either index and checks that the installed path
    // matches it.
    ASSERT_GE(camera->index, 0);
    ASSERT_LT(camera->index, 2);
    EXPECT_EQ(dolly->path.Get(), camera->sections[camera->index].Get());

    // Starts from a known position: 2 units per second × 0.02 s = 0.04.
    dolly->pathPosition = 0.0f;
    Frame(0.02f);
    EXPECT_NEAR(dolly->pathPosition, 0.04f, 1e-5f) << "smoothing path units per second";

    // Held at the end, every step draws again; the path installed is the last one drawn.
    camera->smoothing = 0.0f;
    dolly->pathPosition = 2.0f;
    Frame(0.02f);
    EXPECT_TRUE(fade->GetBool("Fade"));
    // The path is swapped while the flag is still set; only the longer wait below lets the fade
    // clear.
    Simulate(1.05f);
    EXPECT_FLOAT_EQ(dolly->pathPosition, 0.0f) << "the path restarts behind the fade";
    EXPECT_EQ(dolly->path.Get(), camera->sections[camera->index].Get());
    EXPECT_TRUE(fade->GetBool("Fade"));
    Simulate(2.1f);
    EXPECT_FALSE(fade->GetBool("Fade"));
}

} // namespace
