#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The current world's input as game code reads it. Everything is latched at the start of the
/// frame, so every component sees the same state all frame long. Positions are screen pixels with
/// the origin at the bottom-left.
class Input {
public:
    /// Held this frame.
    static bool GetKey(KeyCode key);
    /// Went down this frame (true in exactly one frame per press).
    static bool GetKeyDown(KeyCode key);
    /// Went up this frame (true in exactly one frame per release).
    static bool GetKeyUp(KeyCode key);

    /// 0 left, 1 right, 2 middle; false for any other index.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Smoothed value of a named axis (-1..1 for key axes); 0 and one warning for an unknown name.
    static float GetAxis(std::string_view name);
    /// The axis without smoothing: -1, 0 or 1 for key axes.
    static float GetAxisRaw(std::string_view name);
    /// A named button ("Fire1", "Jump", ...) is held; false and one warning for an unknown name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static Vector2 mousePosition();
    /// Wheel motion this frame in notches; y positive scrolls away from the user.
    static Vector2 mouseScrollDelta();
    /// Some key, mouse button or pad button is held / went down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    /// Characters typed this frame (UTF-8), as the keyboard composed them; empty when none.
    static const std::string& inputString();

    static int touchCount();
    /// The touch at `index` this frame; raises std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// A button of any connected pad is held this frame.
    static bool GetGamepadButton(GamepadButton button);
    /// Went down this frame (true in exactly one frame per press).
    static bool GetGamepadButtonDown(GamepadButton button);
    /// Went up this frame (true in exactly one frame per release, a disconnect included).
    static bool GetGamepadButtonUp(GamepadButton button);
    /// Sticks -1..1 (x right, y up), triggers 0..1, past a radial dead zone of 0.15 on sticks and
    /// 0.05 on triggers and rescaled so full deflection still reads 1; 0 with no pad.
    static float GetGamepadAxis(GamepadAxis axis);
    /// Some pad is connected.
    static bool gamepadConnected();
    /// The device the player used last (keyboard and mouse until anything else is touched).
    static InputDevice lastDevice();
    /// Shakes the pad: heavy and light motor strengths in 0..1 for `seconds` (replacing a rumble
    /// still running); nothing happens without a pad that has motors.
    static void RumbleGamepad(float lowFrequency01, float highFrequency01, float seconds);
};

} // namespace engine
