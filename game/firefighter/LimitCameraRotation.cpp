#include "game/firefighter/LimitCameraRotation.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "packages/camera_rig/RigInput.h"

namespace game {

namespace {

/// The instance whose axis function the rigs read, so only it may take the function back.
LimitCameraRotation* installedSource = nullptr;

/// The settings slider's default camera speed, the one that turns the view as the sensitivities say.
constexpr float kDefaultCameraSpeed = 70.0f;
/// A slider pulled to 0 would leave the view frozen for good.
constexpr float kSlowestCameraSpeed = 10.0f;

bool TouchIsOver(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

} // namespace

void LimitCameraRotation::Start() {
    const engine::Ref<LimitCameraRotation> self(this);
    camera_rig::RigInput::axisSource = [self](const std::string& axisName) {
        return self ? self->GetAxis(axisName) : 0.0f;
    };
    installedSource = this;
    installed_ = true;
    pointerData = engine::PointerEventData{};
    cameraFingerID = -1;
    canSwipe = true;
    TouchSensitivity_x = 130.0f;
    TouchSensitivity_y = 130.0f;
    const float speed = engine::PlayerPrefs::GetFloat("CameraSpeed", kDefaultCameraSpeed);
    lookScale = engine::Mathf::Clamp(speed, kSlowestCameraSpeed, 100.0f) / kDefaultCameraSpeed;
    invertY = engine::PlayerPrefs::GetInt(kInvertYKey, 0) == 1;
}

void LimitCameraRotation::OnDestroy() {
    if (installed_ && installedSource == this) {
        camera_rig::RigInput::ResetToDefault();
        installedSource = nullptr;
    }
}

void LimitCameraRotation::Update() {
    const int touchCount = engine::Input::touchCount();
    if (touchCount == 0) {
        return;
    }
    // A cancelled finger is released like a lifted one; otherwise the index would pass to whichever
    // finger slides into its place next frame.
    if (cameraFingerID > touchCount - 1 ||
        (cameraFingerID >= 0 && TouchIsOver(engine::Input::GetTouch(cameraFingerID).phase))) {
        cameraFingerID = -1;
    }
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began && cameraFingerID < 0) {
            cameraFingerID = FindCameraTouch();
            engine::Log::Debug("Camera finger: {}", cameraFingerID);
        }
    }
}

int LimitCameraRotation::FindCameraTouch() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        pointerData.pointerId = touches[i].fingerId;
        pointerData.position = touches[i].position;
        engine::EventSystem::current().RaycastAll(pointerData, results);
        // Only the topmost widget counts: the look area usually lies under the whole HUD, and a
        // finger on the stick or a button must not turn the camera as well.
        if (!results.empty() && results.front().tag == "CameraControl") {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool LimitCameraRotation::IsPointerOverUIObject() {
    pointerData.pointerId = engine::kMousePointerId;
    pointerData.position = engine::Input::mousePosition();
    engine::EventSystem::current().RaycastAll(pointerData, results);
    return !results.empty();
}

float LimitCameraRotation::GetAxis(const std::string& axisName) {
    const int touchCount = engine::Input::touchCount();
    // The rigs may ask before this frame's Update has let go of a finger that is already gone.
    const bool cameraTouchLive = cameraFingerID >= 0 && cameraFingerID < touchCount;
    if ((touchCount > 0 && !cameraTouchLive) || !canSwipe) {
        return 0.0f;
    }
    const bool horizontal = axisName == "Mouse X";
    if (!horizontal && axisName != "Mouse Y") {
        engine::Log::Error("Input <" + axisName + "> not recognized.");
        return 0.0f;
    }
    const float sensitivity = horizontal ? TouchSensitivity_x : TouchSensitivity_y;
    const float scale = lookScale * (horizontal || !invertY ? 1.0f : -1.0f) / sensitivity;
    if (touchCount > 0) {
        const engine::Vector2 moved = engine::Input::GetTouch(cameraFingerID).deltaPosition;
        return (horizontal ? moved.x : moved.y) * scale;
    }
    const float stick = engine::Input::GetAxis(horizontal ? "Look X" : "Look Y") * kStickFingerSpeed *
                        engine::Time::deltaTime();
    // A captured pointer turns the view by its motion alone. A free one turns it while dragged, and
    // motion in the frame of the press came before it (later motion waits for the next frame): the
    // pointer travelling to where the drag starts must not turn the view.
    const bool dragging = engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0);
    const float mouse =
        engine::Cursor::captured() || dragging ? engine::Input::GetAxis(axisName) * kMouseToFinger : 0.0f;
    return (mouse + stick) * scale;
}

} // namespace game
