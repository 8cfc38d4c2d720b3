#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the devices said, latched for one frame. Each press and each release is visible in exactly
/// one frame: after the first press or release of a key, a mouse button or a finger within one
/// frame's events, every later event of that key, of the mouse or of that finger waits for the next
/// frame. A quick tap is thus down in one frame and up in the next, and a release is seen at the
/// position where it happened.
class InputState {
public:
    /// Starts a new frame: clears this frame's edges and motion, drops fingers that ended, then
    /// applies the events carried over from the last frame followed by `events`.
    void Latch(std::vector<InputEvent> events);

    bool key(KeyCode key) const { return keys_[Index(key)].held; }
    bool keyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool keyUp(KeyCode key) const { return keys_[Index(key)].up; }
    /// False for buttons outside 0..2.
    bool mouseButton(int button) const { return ValidButton(button) && buttons_[button].held; }
    bool mouseButtonDown(int button) const { return ValidButton(button) && buttons_[button].down; }
    bool mouseButtonUp(int button) const { return ValidButton(button) && buttons_[button].up; }

    /// Pixels, bottom-left origin.
    Vector2 mousePosition() const { return mousePosition_; }
    /// Pointer motion this frame, in pixels.
    Vector2 mouseDelta() const { return mouseDelta_; }
    /// Wheel motion this frame, in notches.
    Vector2 scrollDelta() const { return scrollDelta_; }
    /// Fingers on the screen this frame, in the order they went down.
    const std::vector<Touch>& touches() const { return touches_; }
    /// Some key or mouse button is held.
    bool anyKey() const;
    /// Some key or mouse button went down this frame.
    bool anyKeyDown() const;
    /// Characters typed this frame (UTF-8), in typing order; empty when nothing was typed. Keys that
    /// compose no character (Backspace, Return, arrows) only show as keys.
    const std::string& inputString() const { return inputString_; }
    /// The value a device or script drives the named axis with, if any.
    std::optional<float> axisOverride(std::string_view axis) const;

private:
    struct Control {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    static int Index(KeyCode key) { return static_cast<int>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }
    void BeginFrame();
    /// Applies one event; true when it pressed or released something.
    bool Apply(const InputEvent& event);
    static void Change(Control& control, bool press);
    Touch* FindTouch(int fingerId);

    std::array<Control, kKeyCodeCount> keys_{};
    std::array<Control, kMouseButtonCount> buttons_{};
    Vector2 mousePosition_{0.0f, 0.0f};
    Vector2 mouseDelta_{0.0f, 0.0f};
    Vector2 scrollDelta_{0.0f, 0.0f};
    std::vector<Touch> touches_;
    std::string inputString_;
    std::map<std::string, float, std::less<>> axisOverrides_;
    std::vector<InputEvent> carried_;
};

} // namespace engine
