#include "autoplay/player/AutoplayScriptedHands.h"

#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

/// Where the mouse drags the view: below the middle, clear of the HUD's buttons.
constexpr engine::Vector2 kLookSpot{640.0f, 500.0f};

} // namespace

bool AutoplayScriptedHands::Press(const engine::Ref<engine::SceneObject>& widget) {
    engine::Vector2 centre;
    if (!CanPress(widget) || !Centre(widget, centre)) {
        return false;
    }
    input_.Tap(kTapFinger, centre);
    return true;
}

void AutoplayScriptedHands::Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) {
    engine::Vector2 centre;
    if (!Centre(stick, centre)) {
        ReleaseStick();
        return;
    }
    const engine::Rect rect = stick->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vector2 at = centre + deflection * rect.width * 0.5f;
    if (!stickDown_) {
        // A finger put down while something covers the stick (the loading screen) would drag nothing
        // for as long as it stays down.
        if (!CanPress(stick)) {
            return;
        }
        // Down at the centre, so the move to the deflection is a drag the stick follows.
        input_.BeginTouch(kStickFinger, centre);
        stickDown_ = true;
        stickAt_ = centre;
    }
    if (at != stickAt_) {
        input_.MoveTouch(kStickFinger, at);
        stickAt_ = at;
    }
}

void AutoplayScriptedHands::ReleaseStick() {
    if (stickDown_) {
        input_.EndTouch(kStickFinger);
        stickDown_ = false;
    }
}

void AutoplayScriptedHands::Drag(float mouseX, float mouseY) {
    // A captured pointer turns the view by its motion alone; its button would work the water.
    if (!mouseDown_ && !engine::Cursor::captured()) {
        input_.MoveMouse(kLookSpot);
        input_.PressMouseButton(0);
        mouseDown_ = true;
    }
    input_.SetAxis("Mouse X", mouseX);
    input_.SetAxis("Mouse Y", mouseY);
}

void AutoplayScriptedHands::ReleaseDrag() {
    input_.SetAxis("Mouse X", 0.0f);
    input_.SetAxis("Mouse Y", 0.0f);
    if (mouseDown_) {
        input_.ReleaseMouseButton(0);
        mouseDown_ = false;
    }
}

bool AutoplayScriptedHands::Act(Action action, const engine::Ref<engine::SceneObject>& button) {
    if (action == Action::Leave) {
        input_.TapKey(engine::KeyCode::F);
        return true;
    }
    return Press(button);
}

void AutoplayScriptedHands::Drive(const AutoplayDriver::Keys& keys) {
    Hold(engine::KeyCode::W, keys.forward);
    Hold(engine::KeyCode::S, keys.back);
    Hold(engine::KeyCode::D, keys.right);
    Hold(engine::KeyCode::A, keys.left);
}

void AutoplayScriptedHands::Hold(engine::KeyCode key, bool held) {
    if (held && held_.insert(key).second) {
        input_.PressKey(key);
    } else if (!held && held_.erase(key) > 0) {
        input_.ReleaseKey(key);
    }
}

void AutoplayScriptedHands::LetGo() {
    for (const engine::KeyCode key : held_) {
        input_.ReleaseKey(key);
    }
    held_.clear();
    ReleaseStick();
    ReleaseDrag();
}

} // namespace content
