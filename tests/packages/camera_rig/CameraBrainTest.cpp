/*
 * Checks how a brain on the main camera picks among the fixed cameras in the world, and how the
 * picture gets from one to the next. Each test places cameras with MakeCamera, lets frames pass,
 * then compares the view object's position and the engine camera's field of view with the chosen
 * camera's. Choices and blends show up only after Frame or Simulate.
 */
#include "packages/camera_rig/CameraBrain.h"
#include "packages/camera_rig/FixedCamera.h"

#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

using camera_rig::CameraBrain;
using camera_rig::FixedCamera;

namespace {

class CameraBrainTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* view = Make("Main Camera");
    engine::Camera* camera = view->AddComponent<engine::Camera>();
    CameraBrain* brain = view->AddComponent<CameraBrain>();

    FixedCamera* MakeCamera(const std::string& name, engine::Vector3 position, int priority,
                            float fov = 60.0f) {
        auto* rig = Make(name)->AddComponent<FixedCamera>();
        rig->transform()->SetPosition(position);
        rig->priority = priority;
        rig->fieldOfView = fov;
        return rig;
    }
    engine::Vector3 Shown() const { return view->transform()->position(); }
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityActiveCameraAndTiesGoToTheLatestActivated) {
    brain->defaultBlend.style = camera_rig::CameraBlend::Style::Cut;
    auto* street = MakeCamera("street", {0, 0, 0}, 10);
    auto* cab = MakeCamera("cab", {1, 0, 0}, 10);
    auto* flyOver = MakeCamera("fly-over", {2, 0, 0}, 20, 40.0f);
    // Street and cab tie at 10, so cab, made last, wins as long as fly-over is inactive, whatever
    // its 20.
    flyOver->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), cab);
    EXPECT_EQ(Shown(), engine::Vector3(1, 0, 0));

    flyOver->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), flyOver);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    flyOver->gameObject()->SetActive(false);
    street->gameObject()->SetActive(false);
    // Going off and on again makes street the latest activated of the two tens, so the tie now
    // falls to it.
    street->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), street);

    street->gameObject()->SetActive(false);
    cab->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    // With no camera left the view keeps the last pose it showed, street's at the origin.
    EXPECT_EQ(Shown(), engine::Vector3(0, 0, 0));
}

TEST_F(CameraBrainTest, ChangesBlendWithAnEaseOverTheBlendTimeAndTheFirstCameraCuts) {
    brain->defaultBlend = {camera_rig::CameraBlend::Style::EaseInOut, 1.0f};
    auto* street = MakeCamera("street", {0, 0, 0}, 10, 60.0f);
    Frame();
    EXPECT_EQ(Shown(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(brain->isBlending());

    auto* shop = MakeCamera("shop", {8, 0, 0}, 15, 40.0f);
    Simulate(0.25f);
    EXPECT_TRUE(brain->isBlending());
    // Eased: a quarter of the time covers less than a quarter of the way.
    EXPECT_GT(Shown().x, 0.5f);
    EXPECT_LT(Shown().x, 2.0f);
    Simulate(0.25f);
    // Half the time is half the way: 0 to 8 gives 4, and 60 to 40 degrees gives 50.
    EXPECT_NEAR(Shown().x, 4.0f, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.5f);
    Simulate(0.5f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(Shown(), engine::Vector3(8, 0, 0));

    street->priority = 30;
    engine::Time::SetTimeScale(0.0f);
    // Street now outranks shop, 30 to 15, but scaled time stands still, so the picture stays at
    // shop.
    Simulate(0.5f);
    EXPECT_EQ(Shown(), engine::Vector3(8, 0, 0));
    brain->ignoreTimeScale = true;
    // The extra frame carries the 1 s blend past its end, so the final pose can be compared
    // exactly.
    Simulate(1.0f + kFrame);
    EXPECT_EQ(Shown(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(brain->activeVirtualCamera(), street);
    (void)shop;
}

} // namespace
