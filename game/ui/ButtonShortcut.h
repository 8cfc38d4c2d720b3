#pragma once

#include "engine/core/Component.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <optional>

namespace game {

/// A key, a gamepad button or, while the pointer is captured in the view, a mouse button that presses
/// the on-screen control it sits on, as a tap on it would. It acts only on a
/// control the player could tap: shown and not covered, both in the frame he saw last and now, so a
/// key never reaches a hidden button, and one press that closes a screen does not also press the
/// control that the closed screen was covering.
class ButtonShortcut : public engine::Component {
public:
    /// The key; None for no key.
    engine::KeyCode key = engine::KeyCode::None;
    /// The gamepad button, if any.
    std::optional<engine::GamepadButton> gamepadButton;
    /// The mouse button (0 left) that presses it while the pointer is captured, when a free pointer
    /// would click the 3D view instead; -1 for none.
    int capturedMouseButton = -1;

    void Update() override;
    void LateUpdate() override;
    /// A control that was hidden was not seen by the player in the frame before it shows again.
    void OnDisable() override;

private:
    /// The pressed state of this frame's input.
    bool Pressed() const;

    bool reachableLastFrame_ = false;
};

} // namespace game
