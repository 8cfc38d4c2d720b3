#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <map>
#include <optional>

namespace engine {
class ScriptedInput;
}

namespace content {

/// The monkey's devices: keys held for a while, the mouse moved, dragged, clicked and scrolled,
/// fingers tapping, dragging and pinching, a gamepad's sticks, triggers and buttons. Everything goes in
/// through the world's scripted input, as a person's events would. Each gesture runs for its own time and
/// ends by itself in Tick; a gesture asked for while its finger or the mouse is still busy is refused.
class MonkeyHands {
public:
    /// Finger ids: the stick, a look drag, taps and the two fingers of a pinch keep apart.
    static constexpr int kStickFinger = 1;
    static constexpr int kLookFinger = 2;
    static constexpr int kTapFinger = 3;
    static constexpr int kPinchFingers[2] = {4, 5};

    explicit MonkeyHands(engine::ScriptedInput& input) : input_(input) {}

    /// Holds `key` for `seconds` (a held key keeps its later release time).
    void HoldKey(engine::KeyCode key, float seconds);
    void TapKey(engine::KeyCode key);
    /// Fingers: a tap at `at`; false when the tap finger is still down.
    bool Tap(engine::Vector2 at);
    /// The stick's finger down at `centre` and held pushed to `push` (length up to 1, in `radius`s)
    /// for `seconds`; false when that finger is busy.
    bool Stick(engine::Vector2 centre, float radius, engine::Vector2 push, float seconds);
    /// A finger (or the mouse with its left button held, when `mouse`) dragged from `from` at
    /// `velocity` pixels a second for `seconds`; false when busy.
    bool Drag(engine::Vector2 from, engine::Vector2 velocity, float seconds, bool mouse);
    /// Two fingers around `centre` moving apart (positive `speed`, pixels a second) or together.
    bool Pinch(engine::Vector2 centre, float speed, float seconds);
    /// The mouse clicked at `at`; false while a mouse drag runs.
    bool Click(engine::Vector2 at);
    /// The mouse moved to `to` without a button; false while a mouse drag runs.
    bool MoveMouse(engine::Vector2 to);
    void Scroll(float notches);
    /// The gamepad is plugged in (once; later calls do nothing).
    void ConnectPad();
    /// A pad axis held at `value` for `seconds`, then back to rest.
    void HoldPadAxis(engine::GamepadAxis axis, float value, float seconds);
    void TapPadButton(engine::GamepadButton button);

    /// Advances every running gesture by `dt` seconds and ends those whose time is up.
    void Tick(float dt);
    /// Ends every gesture and lets every key go.
    void LetGo();

    bool stickBusy() const { return stick_.has_value(); }
    bool keyHeld(engine::KeyCode key) const { return keys_.count(key) > 0; }

private:
    struct Move {
        engine::Vector2 at{0.0f, 0.0f};
        engine::Vector2 velocity{0.0f, 0.0f};
        float left_s = 0.0f;
    };
    struct StickHold {
        engine::Vector2 centre{0.0f, 0.0f};
        float radius = 0.0f;
        engine::Vector2 push{0.0f, 0.0f};
        float left_s = 0.0f;
    };
    struct PinchHold {
        engine::Vector2 centre{0.0f, 0.0f};
        float spread = 0.0f;
        float speed = 0.0f;
        float left_s = 0.0f;
    };

    void EndStick();
    void EndLook();
    void EndMouseDrag();
    void EndPinch();
    engine::Vector2 PinchAt(int finger) const;

    engine::ScriptedInput& input_;
    std::map<engine::KeyCode, float> keys_;
    std::map<engine::GamepadAxis, float> padAxes_;
    bool padConnected_ = false;
    std::optional<StickHold> stick_;
    std::optional<Move> look_;
    std::optional<Move> mouseDrag_;
    std::optional<PinchHold> pinch_;
    /// The tap finger lifts by itself the frame after; it is kept apart for two frames.
    int tapFrames_ = 0;
    /// A click takes a frame down and one up; a drag started meanwhile would hold a stale button.
    int clickFrames_ = 0;
};

} // namespace content
