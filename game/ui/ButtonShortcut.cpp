/*
 * Turns a key, gamepad or captured-mouse press into a click on its own control. LateUpdate records
 * whether the control was reachable, and the next Update clicks only if that record and a fresh
 * check agree.
 */
#include "game/ui/ButtonShortcut.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool ButtonShortcut::Pressed() const {
    return (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) ||
           (gamepadButton && engine::Input::GetGamepadButtonDown(*gamepadButton)) ||
           (capturedMouseButton >= 0 && engine::Cursor::captured() &&
            engine::Input::GetMouseButtonDown(capturedMouseButton));
}

void ButtonShortcut::Update() {
    if (!reachableLastFrame_ || !Pressed()) {
        return;
    }
    engine::EventSystem& events = engine::EventSystem::current();
    // Asked again, since something earlier in this frame may have covered the control.
    if (events.Reachable(*gameObject())) {
        events.Click(*gameObject());
    }
}

void ButtonShortcut::OnDisable() {
    reachableLastFrame_ = false;
}

void ButtonShortcut::LateUpdate() {
    reachableLastFrame_ = engine::EventSystem::current().Reachable(*gameObject());
}

} // namespace game
