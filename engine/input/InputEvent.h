#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <string>
#include <utility>

namespace engine {

/// One thing a device reported: what an input source hands to the input system. Positions are
/// screen pixels with the origin at the bottom-left, so a source for a top-left device flips y.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,       ///< position is the new pointer position, delta the motion
        MouseButtonDown, ///< button is 0 left, 1 right, 2 middle
        MouseButtonUp,
        Scroll,              ///< delta is the wheel motion in notches (y up / away from the user)
        TouchBegan,          ///< fingerId and position
        TouchMoved,          ///< fingerId and its new position
        TouchEnded,          ///< fingerId and the position where it lifted
        TouchCanceled,       ///< fingerId; the system took the finger away (a call, a gesture)
        AxisSet,             ///< an analogue value for the named axis (a gamepad stick, a script)
        AxisCleared,         ///< the named axis goes back to its keys
        Text,                ///< text holds characters the keyboard composed (UTF-8), in typing order
        GamepadButtonDown,   ///< gamepadButton of pad gamepadId went down
        GamepadButtonUp,     ///< gamepadButton of pad gamepadId went up
        GamepadAxisMoved,    ///< gamepadAxis of pad gamepadId is now value (sticks -1..1 y up, triggers 0..1)
        GamepadConnected,    ///< pad gamepadId is there
        GamepadDisconnected, ///< pad gamepadId went away: its buttons let go and its axes rest
        CursorReleased,      ///< the platform gave a captured mouse back (the window lost the focus)
    };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};
    std::string axis;
    float value = 0.0f;
    std::string text;
    GamepadButton gamepadButton = GamepadButton::A;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    /// The pad's id, stable while it stays connected (SDL's instance id on the desktop).
    int gamepadId = 0;

    static InputEvent KeyDown(KeyCode key) { return {.kind = Kind::KeyDown, .key = key}; }
    static InputEvent KeyUp(KeyCode key) { return {.kind = Kind::KeyUp, .key = key}; }
    static InputEvent MouseMove(Vector2 position, Vector2 delta) {
        return {.kind = Kind::MouseMove, .position = position, .delta = delta};
    }
    static InputEvent MouseButtonDown(int button) {
        return {.kind = Kind::MouseButtonDown, .button = button};
    }
    static InputEvent MouseButtonUp(int button) { return {.kind = Kind::MouseButtonUp, .button = button}; }
    static InputEvent Scroll(Vector2 notches) { return {.kind = Kind::Scroll, .delta = notches}; }
    static InputEvent TouchBegan(int fingerId, Vector2 position) {
        return {.kind = Kind::TouchBegan, .fingerId = fingerId, .position = position};
    }
    static InputEvent TouchMoved(int fingerId, Vector2 position) {
        return {.kind = Kind::TouchMoved, .fingerId = fingerId, .position = position};
    }
    static InputEvent TouchEnded(int fingerId, Vector2 position) {
        return {.kind = Kind::TouchEnded, .fingerId = fingerId, .position = position};
    }
    static InputEvent TouchCanceled(int fingerId) {
        return {.kind = Kind::TouchCanceled, .fingerId = fingerId};
    }
    static InputEvent AxisSet(std::string axis, float value) {
        return {.kind = Kind::AxisSet, .axis = std::move(axis), .value = value};
    }
    static InputEvent AxisCleared(std::string axis) {
        return {.kind = Kind::AxisCleared, .axis = std::move(axis)};
    }
    static InputEvent Text(std::string utf8) { return {.kind = Kind::Text, .text = std::move(utf8)}; }
    static InputEvent GamepadButtonDown(GamepadButton button, int gamepadId = 0) {
        return {.kind = Kind::GamepadButtonDown, .gamepadButton = button, .gamepadId = gamepadId};
    }
    static InputEvent GamepadButtonUp(GamepadButton button, int gamepadId = 0) {
        return {.kind = Kind::GamepadButtonUp, .gamepadButton = button, .gamepadId = gamepadId};
    }
    static InputEvent GamepadAxisMoved(GamepadAxis axis, float value, int gamepadId = 0) {
        return {.kind = Kind::GamepadAxisMoved, .value = value, .gamepadAxis = axis, .gamepadId = gamepadId};
    }
    static InputEvent GamepadConnected(int gamepadId = 0) {
        return {.kind = Kind::GamepadConnected, .gamepadId = gamepadId};
    }
    static InputEvent GamepadDisconnected(int gamepadId = 0) {
        return {.kind = Kind::GamepadDisconnected, .gamepadId = gamepadId};
    }
    static InputEvent CursorReleased() { return {.kind = Kind::CursorReleased}; }
};

} // namespace engine
