/*
 * Tests how touch, mouse and gamepad input turns and zooms the orbit camera. Scripted input is fed
 * in and frames are run, then the look axes, the rig's rings and its turning speed are read back.
 * Look input is also read through the rig's shared input hook, which the look component takes over
 * while it exists. Stored settings reach the components through their Start methods, so tests that
 * change a setting call Start again or create a new object.
 */
#include "game/firefighter/GetCameraSaves.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/firefighter/ZoomControl.h"

#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/camera_rig/RigInput.h"

#include <string>
#include <vector>

namespace {

using engine::Vector2;

/// A 1280x720 HUD: a full-screen look area tagged "CameraControl" with a joystick base on top of it
/// in the lower left, and the scene's look input.
class LimitCameraRotationTest : public testing_support::WorldTest {
protected:
    // Lies on the look area and away from the joystick, while kStick is the joystick's centre,
    // where both widgets overlap.
    static constexpr Vector2 kLook{900, 500};
    static constexpr Vector2 kStick{140, 140};

    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    // The order of these members matters. Both widgets need the canvas as their parent, and the
    // joystick is made after the look area so that it lies on top and receives the touch.
    engine::SceneObject* canvas = MakeCanvas();
    engine::SceneObject* lookArea = MakeLookArea();
    engine::SceneObject* stick = MakeStick();
    game::LimitCameraRotation* look = Make("CameraInput")->AddComponent<game::LimitCameraRotation>();

    void SetUp() override { Frame(); }
    // The look component redirects the rigs' input for the whole process, so the default has to be
    // put back for tests that follow.
    void TearDown() override { camera_rig::RigInput::ResetToDefault(); }

    engine::SceneObject* MakeCanvas() {
        engine::SceneObject* object = Make("Canvas");
        object->AddComponent<engine::Canvas>();
        return object;
    }
    engine::SceneObject* MakeLookArea() {
        engine::SceneObject* object = Make("Look", canvas);
        object->SetTag("CameraControl");
        auto& rect = engine::RectTransform::Ensure(*object);
        // Anchors at opposite corners with no size difference make the area fill its canvas.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        object->AddComponent<engine::Image>();
        return object;
    }
    engine::SceneObject* MakeStick() {
        engine::SceneObject* object = Make("Joystick", canvas);
        auto& rect = engine::RectTransform::Ensure(*object);
        rect.sizeDelta = {200, 200};
        // The position is measured from the centre of the 1280x720 screen, so (140, 140) becomes
        // (-500, -220).
        rect.SetAnchoredPosition(kStick - Vector2(640, 360));
        object->AddComponent<engine::Image>();
        return object;
    }
};

TEST_F(LimitCameraRotationTest, OnlyAFingerThatBeganOnTheLookAreaTurnsTheCamera) {
    // cameraFinger is the id of the touch that must control the camera, or -1 if no touch may do
    // so.
    struct Case {
        const char* name;
        std::vector<Vector2> fingers;
        int cameraFinger;
    };
    const std::vector<Case> cases = {
        {"look area", {kLook}, 0},
        {"widget over the look area", {kStick}, -1},
        {"stick first, then the look area", {kStick, kLook}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.fingers.size(); ++i) {
            script.BeginTouch(static_cast<int>(i), c.fingers[i]);
        }
        // The touches need a frame of their own, as the owner of the camera is decided where a
        // finger begins and not where it moves later.
        Frame();
        EXPECT_EQ(look->cameraFingerID, c.cameraFinger);
        for (std::size_t i = 0; i < c.fingers.size(); ++i) {
            script.MoveTouch(static_cast<int>(i), c.fingers[i] + Vector2(39, 26));
        }
        Frame();
        // Movement in pixels is divided by the sensitivity of 130, so 39 pixels give 0.3. If no
        // finger controls the camera, the axis must stay at 0.
        const float expected = c.cameraFinger < 0 ? 0.0f : 39.0f / 130.0f;
        EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), expected);
        EXPECT_FLOAT_EQ(camera_rig::RigInput::Read("Mouse X"), expected);
        for (std::size_t i = 0; i < c.fingers.size(); ++i) {
            script.EndTouch(static_cast<int>(i));
        }
        // Finger ids are used again by the next case, so the touches have to be fully over and the
        // camera finger released before it starts.
        Frames(2);
        EXPECT_EQ(look->cameraFingerID, -1);
    }
}

TEST_F(LimitCameraRotationTest, SensitivityDividesTheFingerMovement) {
    script.BeginTouch(0, kLook);
    Frame();
    // Just the horizontal value is changed, after the touch has begun. It applies at once, giving
    // 39 / 300 = 0.13, while the vertical axis keeps 26 / 130 = 0.2.
    look->TouchSensitivity_x = 300.0f;
    script.MoveTouch(0, kLook + Vector2(39, 26));
    Frame();
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 39.0f / 300.0f);
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse Y"), 26.0f / 130.0f);
}

TEST_F(LimitCameraRotationTest, ACancelledCameraFingerIsReleased) {
    script.BeginTouch(0, kStick);
    script.BeginTouch(1, kLook);
    Frame();
    ASSERT_EQ(look->cameraFingerID, 1);
    script.CancelTouch(1);
    Frame();
    EXPECT_EQ(look->cameraFingerID, -1);
    // The finger on the joystick is still down. It must not inherit the camera after the other
    // finger was cancelled.
    script.MoveTouch(0, kStick + Vector2(30, 0));
    Frame();
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 0.0f);
}

TEST_F(LimitCameraRotationTest, MouseTurnsOnlyWhileTheLeftButtonIsHeld) {
    script.SetAxis("Mouse X", 13.0f);
    Frame();
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 0.0f);
    script.PressMouseButton(0);
    // In the frame of the press the mouse movement is still ignored, so the view does not jump.
    // Turning begins with the next frame, at 13 × kMouseToFinger / 130.
    Frame();
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 0.0f) << "the way to the press does not turn the view";
    Frame();
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 13.0f * game::LimitCameraRotation::kMouseToFinger / 130.0f);
}

TEST_F(LimitCameraRotationTest, ACapturedPointerTurnsWithoutAButtonAndTheRightStickTurnsByTime) {
    // A captured pointer replaces the held button, so the movement counts from the first frame.
    engine::Cursor::SetCaptured(true);
    script.SetAxis("Mouse X", 13.0f);
    Frame();
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 13.0f * game::LimitCameraRotation::kMouseToFinger / 130.0f);
    engine::Cursor::SetCaptured(false);
    // The mouse axis is cleared so that the gamepad is the one source left in the second half.
    script.SetAxis("Mouse X", 0.0f);

    script.ConnectGamepad();
    script.SetGamepadAxis(engine::GamepadAxis::RightY, -1.0f);
    Frames(2);
    const float frame = engine::Time::deltaTime();
    // A stick is held, not moved, so its speed is multiplied by the frame time. The turn per
    // second then does not depend on the frame rate.
    const float expected = game::LimitCameraRotation::kStickFingerSpeed * frame / 130.0f;
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse Y"), -expected);
}

TEST_F(LimitCameraRotationTest, NoLookInputWhileSwipingIsOff) {
    script.SetAxis("Mouse X", 13.0f);
    script.PressMouseButton(0);
    Frames(2);
    // The switch acts when the axis is read. No frame runs in between, and the value is back as
    // soon as swiping is allowed again.
    look->SetCanSwipe(false);
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 0.0f);
    look->SetCanSwipe(true);
    EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), 13.0f * game::LimitCameraRotation::kMouseToFinger / 130.0f);
}

// The scale is the stored speed divided by 70, with the speed held at 10 or more, so a stored 0
// gives 10 / 70 and the camera can still turn. For a speed of 35 with inversion, a move of (39,
// 26) gives 0.5 × 0.3 = 0.15 across and -0.5 × 0.2 = -0.1 upwards.
TEST_F(LimitCameraRotationTest, CameraSpeedAndInvertSettingsScaleAndFlipTheLook) {
    struct Case {
        float cameraSpeed;
        int invert;
        float scale;
    };
    const Case cases[] = {
        {70.0f, 0, 1.0f}, {35.0f, 1, 0.5f}, {100.0f, 0, 100.0f / 70.0f}, {0.0f, 0, 10.0f / 70.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraSpeed);
        engine::PlayerPrefs::SetFloat("CameraSpeed", c.cameraSpeed);
        engine::PlayerPrefs::SetInt(game::LimitCameraRotation::kInvertYKey, c.invert);
        // Start is called again because the stored settings are read there. Without it the case
        // would run with the previous values.
        look->Start();
        script.BeginTouch(0, kLook);
        Frame();
        script.MoveTouch(0, kLook + Vector2(39, 26));
        Frame();
        EXPECT_FLOAT_EQ(look->GetAxis("Mouse X"), c.scale * 39.0f / 130.0f);
        EXPECT_FLOAT_EQ(look->GetAxis("Mouse Y"), (c.invert ? -1.0f : 1.0f) * c.scale * 26.0f / 130.0f);
        script.EndTouch(0);
        Frames(2);
    }
}

TEST_F(LimitCameraRotationTest, UnknownAxisIsLoggedAndReadsZero) {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(look->GetAxis("Fire1"), 0.0f);
    EXPECT_TRUE(log.Contains("Input <Fire1> not recognized."));
}

TEST_F(LimitCameraRotationTest, PointerOverUiFollowsTheMouse) {
    // The look area fills the screen, so the mouse has to leave the screen to be clear of every
    // widget.
    script.MoveMouse({-100, -100});
    Frame();
    EXPECT_FALSE(look->IsPointerOverUIObject());
    script.MoveMouse(kStick);
    Frame();
    EXPECT_TRUE(look->IsPointerOverUIObject());
}

TEST_F(LimitCameraRotationTest, DestroyedLookInputGivesTheRigsBackTheEngineAxes) {
    script.SetAxis("Mouse X", 13.0f);
    Frame();
    // While the look component exists, the rigs get its filtered value, which is 0 because no
    // button is held. After its destruction they read the raw axis of 13.
    ASSERT_FLOAT_EQ(camera_rig::RigInput::Read("Mouse X"), 0.0f);
    engine::Destroy(look->gameObject());
    Frame();
    EXPECT_FLOAT_EQ(camera_rig::RigInput::Read("Mouse X"), 13.0f);
}

/// A character orbit rig with its stored-speed component and the zoom.
class ZoomControlTest : public testing_support::WorldTest {
protected:
    /// One fixed step per frame.
    void Step(int count = 1) { Frames(count, 0.02f); }

    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    // The members build on each other: the saves component joins the rig's object, and MakeZoom
    // hands the finished rig to the zoom.
    engine::SceneObject* rigObject = Make("CharacterCamera");
    camera_rig::OrbitCamera* rig = rigObject->AddComponent<camera_rig::OrbitCamera>();
    game::GetCameraSaves* saves = rigObject->AddComponent<game::GetCameraSaves>();
    game::ZoomControl* zoom = MakeZoom();

    void SetUp() override {
        // Stored settings outlive a test, so the speed is removed before the first step here and
        // again in TearDown.
        engine::PlayerPrefs::DeleteKey("CameraSpeed");
        Step();
    }
    void TearDown() override { engine::PlayerPrefs::DeleteKey("CameraSpeed"); }

    game::ZoomControl* MakeZoom() {
        auto* made = Make("Zoom")->AddComponent<game::ZoomControl>();
        made->cam_Character = rig;
        return made;
    }

    /// Two fingers a given number of pixels apart, then moved to `to` pixels apart.
    void Pinch(float from, float to) {
        script.BeginTouch(0, {640 - from / 2, 360});
        script.BeginTouch(1, {640 + from / 2, 360});
        // The starting gap must be seen in a step of its own, so that the whole change from one
        // gap to the other falls into the next step.
        Step();
        script.MoveTouch(0, {640 - to / 2, 360});
        script.MoveTouch(1, {640 + to / 2, 360});
        Step();
    }
};

TEST_F(ZoomControlTest, SpreadingFingersZoomsInAndPinchingZoomsOut) {
    EXPECT_EQ(zoom->camSaves.Get(), saves);
    Pinch(100, 300);
    EXPECT_LT(zoom->desiredDistance, 0.8f);
    // Turning is stopped during a pinch, otherwise the two moving fingers would swing the camera
    // as well.
    EXPECT_FLOAT_EQ(rig->xAxis.maxSpeed, 0.0f);
    script.EndTouch(0);
    script.EndTouch(1);
    // The first gesture must be over before the second begins. The distance is then put back to
    // 0.8 so that both directions start from the same value.
    Step(2);
    zoom->desiredDistance = 0.8f;
    Pinch(300, 100);
    EXPECT_GT(zoom->desiredDistance, 0.8f);
}

TEST_F(ZoomControlTest, DistanceStaysWithinItsLimits) {
    struct Case {
        float from, to, expected;
    };
    const std::vector<Case> cases = {{10, 5000, 0.5f}, {5000, 10, 3.0f}};
    for (const Case& c : cases) {
        zoom->desiredDistance = 0.8f;
        // An exaggerated rate makes each pinch overshoot by far, so the result is decided by the
        // limits of 0.5 and 3.0.
        zoom->touchZoomRate = 1000.0f;
        Pinch(c.from, c.to);
        EXPECT_FLOAT_EQ(zoom->desiredDistance, c.expected);
        script.EndTouch(0);
        script.EndTouch(1);
        Step(2);
    }
}

TEST_F(ZoomControlTest, WheelMovesTheOrbitsTogether) {
    // Smoothing is multiplied by the step time, so this value makes the product 1 and the view
    // reaches the wanted distance within one step.
    zoom->smoothing = 1.0f / engine::Time::fixedDeltaTime();
    script.SetAxis("Mouse ScrollWheel", 1.0f);
    Step();
    EXPECT_FLOAT_EQ(zoom->desiredDistance, 1.8f);
    EXPECT_FLOAT_EQ(zoom->currentDistance, 1.8f);
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kMiddle].radius, 1.8f);
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kTop].height, 1.8f);
    // Top and bottom rings move with the middle radius: the top height equals it and the bottom
    // height is its negative.
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kBottom].height, -1.8f);
    // The wheel is still turned, so two more steps ask for 1.8 + 2 = 3.8, which is cut to the
    // limit of 3.0.
    Step(2);
    EXPECT_FLOAT_EQ(zoom->desiredDistance, 3.0f);
}

TEST_F(ZoomControlTest, OneWheelNotchIsFollowedAllTheWayOnceTheWheelStops) {
    zoom->smoothing = 8.0f;
    zoom->wheelZoomRate = 5.0f;
    script.SetAxis("Mouse ScrollWheel", 0.1f);
    Step();
    script.SetAxis("Mouse ScrollWheel", 0.0f);
    // One notch of 0.1 at a rate of 5 adds 0.5 to the starting 0.8. With smoothing 8 and steps of
    // 0.02 s, about 16 percent of that gap is closed at first, which leaves the view near 0.88.
    EXPECT_FLOAT_EQ(zoom->desiredDistance, 1.3f);
    EXPECT_LT(zoom->currentDistance, 1.0f) << "the view eases, it does not jump";
    // The wheel is at rest during these steps, so they show that easing goes on without new input
    // and that the normal turning speed returns.
    Step(100);
    EXPECT_FLOAT_EQ(zoom->currentDistance, 1.3f);
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kMiddle].radius, 1.3f);
    EXPECT_FLOAT_EQ(rig->xAxis.maxSpeed, 200.0f);
}

TEST_F(ZoomControlTest, RigKeepsItsAuthoredRingsUntilTheFirstZoomAndZoomsFromTheStartDistance) {
    // This is a copy of the rings, so later changes to the rig do not alter the values compared
    // below.
    const auto authored = rig->orbits;
    engine::SceneObject* other = Make("Placed Zoom");
    auto* placed = other->AddComponent<game::ZoomControl>();
    placed->cam_Character = rig;
    placed->startDistance = 4.0f;
    // The usual upper limit of 3 would cut the start distance of 4, so it is raised along with it.
    placed->maxDistance = 7.0f;
    placed->smoothing = 1.0f / engine::Time::fixedDeltaTime();
    // Two zooms on one rig would both write to it, so the fixture's own is removed before any step
    // runs.
    engine::Destroy(zoom->gameObject());
    Step(3);
    EXPECT_FLOAT_EQ(placed->currentDistance, 4.0f);
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kMiddle].radius, authored[1].radius);
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kBottom].height, authored[2].height);
    // The first zoom starts from the start distance and not from the authored ring: 4.0 + 0.5 =
    // 4.5.
    script.SetAxis("Mouse ScrollWheel", 0.5f);
    Step();
    EXPECT_FLOAT_EQ(rig->orbits[camera_rig::OrbitCamera::kMiddle].radius, 4.5f);
}

// A stored 70 first gives 3 × 70 = 210 through the saves component. The zoom then sets the idle
// speed to 200 in its next step, so the stored value does not last on this rig.
TEST_F(ZoomControlTest, IdleRigTurnsAtTheFixedSpeedWhateverTheStoredSetting) {
    engine::PlayerPrefs::SetFloat("CameraSpeed", 70.0f);
    saves->Start();
    ASSERT_FLOAT_EQ(rig->xAxis.maxSpeed, 210.0f);
    Step();
    EXPECT_FLOAT_EQ(rig->xAxis.maxSpeed, 200.0f);
    EXPECT_FLOAT_EQ(zoom->currentDistance, 0.8f);
}

class GetCameraSavesTest : public testing_support::WorldTest {};

// The horizontal speed is three times the setting and the vertical one a hundredth of it, so 70
// gives 210 and 0.7. With nothing stored the result is 300 and 0, and without a rig both stay 0
// even though a setting exists.
TEST_F(GetCameraSavesTest, SpeedsFollowTheStoredSetting) {
    struct Case {
        const char* name;
        bool withRig;
        bool stored;
        float setting;
        engine::Vector2 expected;
    };
    const std::vector<Case> cases = {
        {"stored 70", true, true, 70.0f, {210.0f, 0.7f}},
        {"nothing stored", true, false, 0.0f, {300.0f, 0.0f}},
        {"no rig", false, true, 70.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteKey("CameraSpeed");
        if (c.stored) {
            engine::PlayerPrefs::SetFloat("CameraSpeed", c.setting);
        }
        engine::SceneObject* object = Make("Rig");
        camera_rig::OrbitCamera* rig = c.withRig ? object->AddComponent<camera_rig::OrbitCamera>() : nullptr;
        auto* saves = object->AddComponent<game::GetCameraSaves>();
        // The frame lets the new component start and read the setting, so the key has to be
        // written or deleted before this point.
        Frame();
        const engine::Vector2 speed = saves->GetCameraSpeed();
        EXPECT_FLOAT_EQ(speed.x, c.expected.x);
        EXPECT_FLOAT_EQ(speed.y, c.expected.y);
        if (rig) {
            EXPECT_FLOAT_EQ(rig->xAxis.maxSpeed, c.expected.x);
        }
    }
    engine::PlayerPrefs::DeleteKey("CameraSpeed");
}

} // namespace
