#pragma once

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

/// Input written by code instead of a device: tests and the autoplay player press keys, move the
/// mouse and put fingers down through it. Everything queued between two frames is seen in the next
/// frame; the helpers that release for you (TapKey, HoldKey, Click, Tap) do so in a later frame, so
/// the press and the release are each visible in a frame of their own.
class ScriptedInput final : public InputSource {
public:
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
};

} // namespace engine
