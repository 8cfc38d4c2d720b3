#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Input written by code instead of a device: tests and the autoplay player press keys, move the
/// mouse and put fingers down through it. Everything queued between two frames is seen in the next
/// frame; the helpers that release for you (TapKey, HoldKey, Click, Tap) do so in a later frame, so
/// the press and the release are each visible in a frame of their own. Its gamepad is one pad with
/// id kGamepadId.
class ScriptedInput final : public InputSource, public InputInjector {
public:
    /// The id of the scripted pad in gamepad events.
    static constexpr int kGamepadId = 0;

    /// Key goes down next frame and stays held until ReleaseKey.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    /// Down next frame, up the frame after.
    void TapKey(KeyCode key) { HoldKey(key, 1); }
    /// Down next frame, held for `frames` frames (at least 1), up in the frame after those.
    void HoldKey(KeyCode key, int frames);

    /// Drives the named axis with `value` from next frame on, whatever its keys say.
    void SetAxis(const std::string& axis, float value);
    /// The named axis follows its keys again from next frame on.
    void ClearAxis(const std::string& axis);

    /// Moves the pointer to `position` (pixels, bottom-left origin); the motion is the delta.
    void MoveMouse(Vector2 position);
    /// Motion only, as a captured mouse reports it: the pointer's position stays.
    void MoveMouseBy(Vector2 delta);
    void PressMouseButton(int button = 0);
    void ReleaseMouseButton(int button = 0);
    /// Wheel motion in notches; y positive scrolls away from the user.
    void Scroll(Vector2 notches);
    /// Pointer moves to `position` and `button` goes down next frame; it comes up the frame after.
    void Click(Vector2 position, int button = 0);

    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    /// The finger lifts where it last was.
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    /// The finger touches `position` next frame and lifts the frame after.
    void Tap(int fingerId, Vector2 position);

    /// `utf8` arrives as typed text next frame, as a keyboard would compose it.
    void TypeText(const std::string& utf8);

    /// The pad is there from next frame on.
    void ConnectGamepad();
    /// The pad goes away next frame: its held buttons let go and its axes rest.
    void DisconnectGamepad();
    void PressGamepadButton(GamepadButton button);
    void ReleaseGamepadButton(GamepadButton button);
    /// Down next frame, up the frame after.
    void TapGamepadButton(GamepadButton button);
    /// The axis reads `value` from next frame on (sticks -1..1 y up, triggers 0..1; clamped).
    void SetGamepadAxis(GamepadAxis axis, float value);

    /// Queues `event` for the next frame, as if its device had reported it.
    void Inject(const InputEvent& event) override;

    /// The last rumble the input system asked for; none before the first.
    const std::optional<GamepadRumble>& lastRumble() const { return lastRumble_; }
    void Rumble(float lowFrequency01, float highFrequency01, float seconds) override {
        lastRumble_ = GamepadRumble{lowFrequency01, highFrequency01, seconds};
    }

    /// Whether the input system last asked for typed text (a phone would show its keyboard).
    bool textInputActive() const { return textInputActive_; }
    void SetTextInputActive(bool active) override { textInputActive_ = active; }

    /// True when nothing queued is still waiting for its frame.
    bool idle() const { return queue_.empty(); }

    void Poll(std::vector<InputEvent>& events) override;

private:
    struct Scheduled {
        long long frame;
        InputEvent event;
    };

    /// Queues `event` for the `framesAhead`-th frame after the next one (0: the next frame).
    void Queue(InputEvent event, int framesAhead = 0);

    std::vector<Scheduled> queue_;
    long long polls_ = 0;
    Vector2 mouse_{0.0f, 0.0f};
    std::map<int, Vector2> fingers_;
    bool textInputActive_ = false;
    std::optional<GamepadRumble> lastRumble_;
};

} // namespace engine
