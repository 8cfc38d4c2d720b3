#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/InputDevice.h"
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
/// position where it happened. Gamepad buttons follow the same rule, button by button.
///
/// All connected pads read as one: a button is held while any pad holds it, and an axis has the
/// value of the pad that moved it last. A pad counts as connected from its first event until it
/// disconnects; a disconnect lets go of that pad's buttons and rests the axes it moved last.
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

    /// Some connected pad holds the button; false for values outside the enumeration.
    bool gamepadButton(GamepadButton button) const {
        return ValidPadButton(button) && padButtons_[PadIndex(button)].held;
    }
    bool gamepadButtonDown(GamepadButton button) const {
        return ValidPadButton(button) && padButtons_[PadIndex(button)].down;
    }
    bool gamepadButtonUp(GamepadButton button) const {
        return ValidPadButton(button) && padButtons_[PadIndex(button)].up;
    }
    /// The axis as the pad reported it (sticks -1..1 with y up, triggers 0..1); 0 outside the
    /// enumeration.
    float gamepadAxisRaw(GamepadAxis axis) const;
    /// The axis past its dead zone: a stick's length (both of its axes together) under
    /// kGamepadStickDeadZone, or a trigger under kGamepadTriggerDeadZone, reads 0; beyond it the
    /// value is rescaled so that just past the dead zone is about 0 and full deflection is 1.
    float gamepadAxis(GamepadAxis axis) const;
    /// At least one pad is connected.
    bool gamepadConnected() const { return !pads_.empty(); }

    /// The device of the latest event that showed a person's hand on it; KeyboardMouse before any.
    /// Pad axes count only past their dead zones, so a resting stick's drift changes nothing.
    InputDevice lastDevice() const { return lastDevice_; }

    /// While the mouse is captured, its motion is only delta: mousePosition stays where the free
    /// pointer last was. A CursorReleased event ends the capture within the frame's events.
    bool mouseCaptured() const { return mouseCaptured_; }
    void SetMouseCaptured(bool captured) { mouseCaptured_ = captured; }

private:
    struct Control {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    /// One connected pad's own view, before the pads are merged.
    struct Pad {
        int id = 0;
        std::array<bool, kGamepadButtonCount> held{};
    };

    static int Index(KeyCode key) { return static_cast<int>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }
    static int PadIndex(GamepadButton button) { return static_cast<int>(button); }
    static bool ValidPadButton(GamepadButton button) {
        return PadIndex(button) >= 0 && PadIndex(button) < kGamepadButtonCount;
    }
    void BeginFrame();
    /// Whether `event` must wait for the next frame, given what already changed in this one.
    bool Waits(const InputEvent& event) const;
    /// Applies one event; true when it pressed or released something.
    bool Apply(const InputEvent& event);
    bool ApplyPadButton(const InputEvent& event);
    /// A finger's begin, move, end or cancel; true when a touch starts or stops.
    bool ApplyTouch(const InputEvent& event);
    /// A stick or trigger reading, clamped to its range; the pad counts as connected from then on.
    void ApplyPadAxis(const InputEvent& event);
    bool Disconnect(int gamepadId);
    static void Change(Control& control, bool press);
    Touch* FindTouch(int fingerId);
    Pad* FindPad(int gamepadId);
    Pad& FindOrAddPad(int gamepadId);
    bool AnyPadHolds(GamepadButton button) const;
    /// Notes the device a person used for `event`, if it shows one.
    void NoteDevice(const InputEvent& event);

    std::array<Control, kKeyCodeCount> keys_{};
    std::array<Control, kMouseButtonCount> buttons_{};
    Vector2 mousePosition_{0.0f, 0.0f};
    Vector2 mouseDelta_{0.0f, 0.0f};
    Vector2 scrollDelta_{0.0f, 0.0f};
    std::vector<Touch> touches_;
    std::string inputString_;
    std::map<std::string, float, std::less<>> axisOverrides_;
    std::vector<Pad> pads_;
    std::array<Control, kGamepadButtonCount> padButtons_{};
    std::array<float, kGamepadAxisCount> padAxes_{};
    /// Per axis, the id of the pad whose value it holds.
    std::array<int, kGamepadAxisCount> padAxisOwner_{};
    bool mouseCaptured_ = false;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    std::vector<InputEvent> carried_;

    /// Bookkeeping of the latch in progress: what changed, and pads whose events wait.
    struct Device {
        enum class Kind { None, Key, Mouse, Finger, PadButton } kind = Kind::None;
        int id = 0;
        bool operator==(const Device&) const = default;
    };
    static Device DeviceOf(const InputEvent& event);
    std::vector<Device> closed_;
    std::vector<int> padsWaiting_;
    std::vector<int> padsGone_;
};

} // namespace engine
