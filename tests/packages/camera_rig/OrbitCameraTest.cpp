/*
 * Checks where an orbiting camera stands and where it looks. State() works the view out from the
 * rig's current fields, so a test can set the axes by hand and read it back without a frame.
 * Advance turns input from RigInput into axis values and moves the rig's transform. Heading 0 puts
 * the camera behind the target on -z, looking along +z. In the obstacle tests a frame is run after
 * a collider is added or changed, before State() is asked again.
 */
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/camera_rig/RigInput.h"

#include "support/TestWorld.h"

#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

using camera_rig::OrbitCamera;
using camera_rig::RigInput;

namespace {

class OrbitCameraTest : public testing_support::WorldTest {
protected:
    engine::Transform* firefighter = Make("firefighter")->transform();
    OrbitCamera* rig = Make("rig")->AddComponent<OrbitCamera>();

    void SetUp() override {
        firefighter->SetPosition({10, 0, 0});
        rig->follow = firefighter;
        // Each pair is height and radius, ordered top, middle, bottom. A vertical value of 1 picks
        // the top ring, 0.5 the middle and 0 the bottom.
        rig->orbits = {{{4.0f, 2.0f}, {2.0f, 4.0f}, {0.0f, 2.0f}}};
    }
    // axisSource is static, and one test gives it a lambda that refers to a local vector, so it
    // must not outlive the test.
    void TearDown() override { RigInput::ResetToDefault(); }
};

TEST_F(OrbitCameraTest, PositionFollowsTheHeadingAndTheCurveThroughTheThreeRings) {
    struct Case {
        float heading;
        float vertical;
        float curvature;
        engine::Vector3 expected;
    };
    // At vertical 0.25 the straight blend of bottom and middle gives height 1 and radius (2 + 4) /
    // 2 = 3, so heading -90 lands at x = 10 + 3. Full curvature bulges the radius to 3.25, half of
    // it to 3.125. Vertical 1.7 is held at 1, and heading 540 equals 180.
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, {10, 2, -4}},       {90.0f, 1.0f, 0.0f, {8, 4, 0}},
        {180.0f, 0.0f, 0.0f, {10, 0, 2}},      {-90.0f, 0.25f, 0.0f, {13, 1, 0}},
        {0.0f, 0.5f, 1.0f, {10, 2, -4}},       {0.0f, 0.25f, 1.0f, {10, 1, -3.25f}},
        {0.0f, 0.25f, 0.5f, {10, 1, -3.125f}}, {0.0f, 1.7f, 0.0f, {10, 4, -2}},
        {540.0f, 0.5f, 0.0f, {10, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " vertical " << c.vertical
                                        << " curvature " << c.curvature);
        rig->xAxis.value = c.heading;
        rig->yAxis.value = c.vertical;
        rig->splineCurvature = c.curvature;
        EXPECT_LT(glm::distance(rig->State().position, c.expected), 1e-4f);
    }
}

TEST_F(OrbitCameraTest, FacesTheLookAtTargetOrElseTheFollowTarget) {
    rig->xAxis.value = 90.0f;
    rig->yAxis.value = 0.5f;
    const engine::Vector3 position = rig->State().position;
    const auto facing = [&] { return rig->State().rotation * engine::axis::Forward; };
    EXPECT_LT(glm::distance(facing(), glm::normalize(firefighter->position() - position)), 1e-4f);

    auto* nozzle = Make("nozzle")->transform();
    nozzle->SetPosition({10, 5, 3});
    rig->lookAt = nozzle;
    EXPECT_LT(glm::distance(facing(), glm::normalize(nozzle->position() - position)), 1e-4f);
}

TEST_F(OrbitCameraTest, TargetHeadingBindingTurnsTheRingsWithTheTarget) {
    rig->binding = OrbitCamera::Binding::TargetHeading;
    firefighter->SetRotation(engine::QuaternionMath::Euler(0, 90, 0));
    // With the rig's own heading untouched, the target's yaw of 90 degrees alone swings the camera
    // to 4 m behind it along x: 10 - 4 = 6.
    EXPECT_LT(glm::distance(rig->State().position, engine::Vector3(6, 2, 0)), 1e-4f);
}

TEST_F(OrbitCameraTest, AxesMoveByTheGlobalInputAtTheirMaximumSpeedsAndStayInRange) {
    std::vector<std::string> asked;
    RigInput::axisSource = [&](const std::string& name) {
        asked.push_back(name);
        return name == "Mouse X" ? 1.0f : 0.5f;
    };
    rig->xAxis.value = 170.0f;
    rig->yAxis.value = 0.5f;
    Frame(0.1f);
    rig->Advance(0.1f);
    // An input of 1 for 0.1 s turns 30 degrees, and 170 + 30 = 200 wraps to -160. The vertical
    // axis runs backwards: an input of 0.5 at 2 per second for 0.1 s takes 0.1 off 0.5.
    EXPECT_NEAR(rig->xAxis.value, -160.0f, 1e-3f);
    EXPECT_NEAR(rig->yAxis.value, 0.4f, 1e-5f);
    EXPECT_EQ(asked, (std::vector<std::string>{"Mouse X", "Mouse Y"}));
    EXPECT_LT(glm::distance(rig->transform()->position(), rig->State().position), 1e-5f);

    // 0.4 - 0.5 * 100 * 0.1 would be -4.6, so this shows the clamp at 0, while a maximum speed of
    // 0 freezes the heading.
    rig->yAxis.maxSpeed = 100.0f;
    rig->xAxis.maxSpeed = 0.0f;
    Frame(0.1f);
    rig->Advance(0.1f);
    EXPECT_NEAR(rig->xAxis.value, -160.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->yAxis.value, 0.0f);
}

TEST_F(OrbitCameraTest, WithAGainTheAxesMoveByTheMotionWhateverTheFrameLength) {
    RigInput::axisSource = [](const std::string& name) { return name == "Mouse X" ? 2.0f : 0.1f; };
    rig->xAxis.inputGain = 0.25f;
    rig->yAxis.inputGain = 0.25f;
    rig->xAxis.maxSpeed = 100.0f;
    rig->yAxis.maxSpeed = 2.0f;
    // With a gain the step is input times gain times maxSpeed, with no frame time in it: 2 * 0.25
    // * 100 = 50, and 0.1 * 0.25 * 2 = 0.05 taken off 0.5.
    for (const float frame : {0.1f, 0.01f}) {
        rig->xAxis.value = 0.0f;
        rig->yAxis.value = 0.5f;
        Frame(frame);
        rig->Advance(frame);
        EXPECT_NEAR(rig->xAxis.value, 50.0f, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(rig->yAxis.value, 0.45f, 1e-5f) << "frame " << frame << " (inverted)";
    }
}

TEST_F(OrbitCameraTest, SolidCollidersOnItsLayersBringTheCameraInWithoutTurningIt) {
    rig->xAxis.value = 0.0f;
    rig->yAxis.value = 0.5f;
    rig->pivotHeight = 2.0f;
    const camera_rig::CameraState free = rig->State();
    const auto facing = [](const camera_rig::CameraState& state) {
        return state.rotation * engine::axis::Forward;
    };

    // A wall 2 m behind him, across the way out to the camera 4 m behind.
    auto* wall = Make("wall");
    wall->transform()->SetPosition({10, 2, -2});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 4, 0.2f});
    Frame();
    EXPECT_LT(glm::distance(rig->State().position, free.position), 1e-4f)
        << "no layers to avoid: the wall is ignored";

    rig->obstacleLayers = engine::Physics::AllLayers;
    const camera_rig::CameraState blocked = rig->State();
    // The wall's near face is at z = -2 + 0.1 = -1.9.
    EXPECT_GT(blocked.position.z, -1.9f) << "in front of the wall";
    EXPECT_LT(blocked.position.z, -1.0f) << "only as far in as the wall";
    EXPECT_LT(glm::distance(facing(blocked), facing(free)), 1e-5f);

    box->SetIsTrigger(true);
    Frame();
    EXPECT_LT(glm::distance(rig->State().position, free.position), 1e-4f)
        << "trigger volumes don't block the view";
}

TEST_F(OrbitCameraTest, ShoulderViewStandsAsideLooksTheSameWayAndComesInShortOfASideWall) {
    rig->xAxis.value = 0.0f;
    rig->yAxis.value = 0.5f;
    rig->pivotHeight = 2.0f;
    rig->obstacleLayers = engine::Physics::AllLayers;
    const camera_rig::CameraState centred = rig->State();
    rig->shoulderOffset = -0.7f;
    const camera_rig::CameraState shoulder = rig->State();
    // Heading 0 looks along +Z, so his left is -X.
    EXPECT_LT(glm::distance(shoulder.position, centred.position + engine::Vector3(-0.7f, 0, 0)), 1e-4f);
    EXPECT_LT(
        glm::distance(shoulder.rotation * engine::axis::Forward, centred.rotation * engine::axis::Forward),
        1e-5f);

    // A truck's side 0.4 m to his left: the shoulder comes in short of it instead of starting inside.
    auto* side = Make("truck side");
    // The near face is at x = 9.5 + 0.1 = 9.6, while the free shoulder would stand at 10 - 0.7 =
    // 9.3, beyond it.
    side->transform()->SetPosition({9.5f, 2, 0});
    side->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 4, 12});
    Frame();
    const camera_rig::CameraState tucked = rig->State();
    EXPECT_GT(tucked.position.x, 9.6f);
    EXPECT_LT(tucked.position.x, 10.0f);
}

TEST_F(OrbitCameraTest, AViewPulledInCloseToHimHidesHisLayers) {
    rig->xAxis.value = 0.0f;
    rig->yAxis.value = 0.5f;
    rig->pivotHeight = 2.0f;
    rig->obstacleLayers = engine::Physics::AllLayers;
    rig->closeHiddenLayers = 1 << 8;
    EXPECT_EQ(rig->State().hiddenLayers, 0) << "4 m behind him he is drawn";

    auto* wall = Make("wall");
    // The near face is 0.7 m behind him, so the camera ends up closer than that and the state
    // reports closeHiddenLayers.
    wall->transform()->SetPosition({10, 2, -0.8f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({6, 4, 0.2f});
    Frame();
    EXPECT_EQ(rig->State().hiddenLayers, 1 << 8) << "with his back to a wall the view looks past him";
}

} // namespace
