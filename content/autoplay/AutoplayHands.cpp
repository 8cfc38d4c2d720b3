/*
 * Turns what the built-in player wants to do into scripted touches, mouse drags and key presses.
 * Taps and new stick touches first pass a raycast at the widget's centre, so a covered widget gets
 * neither. The stick finger, mouse button and held keys are remembered between frames, so
 * repeating a request sends no second press, and LetGo ends them all.
 */
#include "content/autoplay/AutoplayHands.h"

#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

/// Where the mouse drags the view: below the middle, clear of the HUD's buttons.
constexpr engine::Vector2 kLookSpot{640.0f, 500.0f};

bool Centre(const engine::Ref<engine::SceneObject>& widget, engine::Vector2& centre) {
    if (!widget || !widget->activeInHierarchy()) {
        return false;
    }
    const auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) {
        return false;
    }
    centre = rect->screenRect().center();
    return true;
}

} // namespace

bool AutoplayHands::CanPress(const engine::Ref<engine::SceneObject>& widget) {
    engine::Vector2 centre;
    if (!Centre(widget, centre)) {
        return false;
    }
    const auto hits = engine::EventSystem::current().RaycastAll(centre);
    // The topmost hit may also be something below the widget in the hierarchy, such as a label on
    // a button.
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->transform()->IsChildOf(widget->transform());
}

bool AutoplayHands::Press(const engine::Ref<engine::SceneObject>& widget) {
    engine::Vector2 centre;
    if (!CanPress(widget) || !Centre(widget, centre)) {
        return false;
    }
    input_.Tap(kTapFinger, centre);
    return true;
}

void AutoplayHands::Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) {
    engine::Vector2 centre;
    if (!Centre(stick, centre)) {
        // A stick that is gone or inactive has no place to drag to, so its finger is lifted rather
        // than left down.
        ReleaseStick();
        return;
    }
    const engine::Rect rect = stick->GetComponent<engine::RectTransform>()->screenRect();
    // Both axes scale by the width: on a base 200 wide, a deflection of (0.5, 0) puts the finger
    // 50 right of the centre.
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

void AutoplayHands::ReleaseStick() {
    if (stickDown_) {
        input_.EndTouch(kStickFinger);
        stickDown_ = false;
    }
}

void AutoplayHands::Drag(float mouseX, float mouseY) {
    if (!mouseDown_) {
        // The mouse moves before the button goes down, so the drag starts at the look spot.
        input_.MoveMouse(kLookSpot);
        input_.PressMouseButton(0);
        mouseDown_ = true;
    }
    input_.SetAxis("Mouse X", mouseX);
    input_.SetAxis("Mouse Y", mouseY);
}

void AutoplayHands::ReleaseDrag() {
    input_.SetAxis("Mouse X", 0.0f);
    input_.SetAxis("Mouse Y", 0.0f);
    if (mouseDown_) {
        input_.ReleaseMouseButton(0);
        mouseDown_ = false;
    }
}

void AutoplayHands::TapKey(engine::KeyCode key) {
    input_.TapKey(key);
}

void AutoplayHands::Hold(engine::KeyCode key, bool held) {
    // The set's insert and erase report whether the key's state really changes, so holding it over
    // many frames sends one press and one release.
    if (held && held_.insert(key).second) {
        input_.PressKey(key);
    } else if (!held && held_.erase(key) > 0) {
        input_.ReleaseKey(key);
    }
}

void AutoplayHands::LetGo() {
    // Released directly rather than through Hold, which would erase from the set while this loop
    // walks it.
    for (const engine::KeyCode key : held_) {
        input_.ReleaseKey(key);
    }
    held_.clear();
    ReleaseStick();
    ReleaseDrag();
}

} // namespace content
