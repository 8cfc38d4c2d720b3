#include "content/autoplay/AutoplayHands.h"

#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace content {

namespace {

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
        ReleaseStick();
        return;
    }
    const engine::Rect rect = stick->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vector2 at =
        centre + engine::Vector2(deflection.x * rect.width, deflection.y * rect.height) * 0.5f;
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

bool AutoplayHands::Look(float pixels) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Starts again from the middle before the swipe runs off the screen.
    if (lookDown_ && (lookAt_.x + pixels < width * 0.2f || lookAt_.x + pixels > width * 0.8f)) {
        ReleaseLook();
        return true;
    }
    if (!lookDown_) {
        const engine::Vector2 start(width * 0.5f, height * 0.6f);
        const auto hits = engine::EventSystem::current().RaycastAll(start);
        if (hits.empty() || hits.front().tag != "CameraControl") {
            return false;
        }
        input_.BeginTouch(kLookFinger, start);
        lookDown_ = true;
        lookAt_ = start;
        return true;
    }
    lookAt_.x += pixels;
    input_.MoveTouch(kLookFinger, lookAt_);
    return true;
}

void AutoplayHands::ReleaseLook() {
    if (lookDown_) {
        input_.EndTouch(kLookFinger);
        lookDown_ = false;
    }
}

void AutoplayHands::Hold(engine::KeyCode key, bool held) {
    if (held && held_.insert(key).second) {
        input_.PressKey(key);
    } else if (!held && held_.erase(key) > 0) {
        input_.ReleaseKey(key);
    }
}

void AutoplayHands::LetGo() {
    for (const engine::KeyCode key : held_) {
        input_.ReleaseKey(key);
    }
    held_.clear();
    ReleaseStick();
    ReleaseLook();
}

} // namespace content
