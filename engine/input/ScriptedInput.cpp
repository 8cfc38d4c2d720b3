/*
 * Turns calls from code into input events scheduled by frame number. The helpers build events and
 * put them in one queue, and each Poll hands over those that have come due, then advances the
 * frame count. The pointer and finger positions remembered here follow what has been queued, not
 * what has been delivered, so several calls made before one poll build on each other.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::Queue(InputEvent event, int framesAhead) {
    // polls_ is the number the next poll will match against. After three polls it is 3, so
    // framesAhead 0 schedules frame 3, the very next poll, and 1 schedules frame 4.
    queue_.push_back({polls_ + framesAhead, std::move(event)});
}

void ScriptedInput::PressKey(KeyCode key) {
    Queue(InputEvent::KeyDown(key));
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    Queue(InputEvent::KeyUp(key));
}

void ScriptedInput::HoldKey(KeyCode key, int frames) {
    Queue(InputEvent::KeyDown(key));
    // With frames 3 and the press in frame N, the release comes in N + 3, so the key is held in N,
    // N + 1 and N + 2. A count of 0 or less is treated as 1.
    Queue(InputEvent::KeyUp(key), std::max(frames, 1));
}

void ScriptedInput::SetAxis(const std::string& axis, float value) {
    Queue(InputEvent::AxisSet(axis, value));
}

void ScriptedInput::ClearAxis(const std::string& axis) {
    Queue(InputEvent::AxisCleared(axis));
}

void ScriptedInput::MoveMouse(Vector2 position) {
    // The delta is taken before mouse_ is overwritten. From x 0, moves to 10 and then 15 in the
    // same frame queue deltas of 10 and 5, which add up to the whole motion.
    Queue(InputEvent::MouseMove(position, position - mouse_));
    mouse_ = position;
}

void ScriptedInput::MoveMouseBy(Vector2 delta) {
    // mouse_ is left alone, so the next MoveMouse measures its delta from the same point as
    // before.
    Queue(InputEvent::MouseMove(mouse_, delta));
}

void ScriptedInput::PressMouseButton(int button) {
    Queue(InputEvent::MouseButtonDown(button));
}

void ScriptedInput::ReleaseMouseButton(int button) {
    Queue(InputEvent::MouseButtonUp(button));
}

void ScriptedInput::Scroll(Vector2 notches) {
    Queue(InputEvent::Scroll(notches));
}

void ScriptedInput::Click(Vector2 position, int button) {
    // Queued ahead of the press so that the button goes down with the pointer already at the
    // position.
    MoveMouse(position);
    Queue(InputEvent::MouseButtonDown(button));
    Queue(InputEvent::MouseButtonUp(button), 1);
}

void ScriptedInput::BeginTouch(int fingerId, Vector2 position) {
    fingers_[fingerId] = position;
    Queue(InputEvent::TouchBegan(fingerId, position));
}

void ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
    fingers_[fingerId] = position;
    Queue(InputEvent::TouchMoved(fingerId, position));
}

void ScriptedInput::EndTouch(int fingerId) {
    // The remembered position must be read before the entry is erased. For an id that isn't
    // tracked, the lookup inserts an entry, which the erase removes again.
    Queue(InputEvent::TouchEnded(fingerId, fingers_[fingerId]));
    fingers_.erase(fingerId);
}

void ScriptedInput::CancelTouch(int fingerId) {
    Queue(InputEvent::TouchCanceled(fingerId));
    fingers_.erase(fingerId);
}

void ScriptedInput::Tap(int fingerId, Vector2 position) {
    Queue(InputEvent::TouchBegan(fingerId, position));
    Queue(InputEvent::TouchEnded(fingerId, position), 1);
}

void ScriptedInput::TypeText(const std::string& utf8) {
    Queue(InputEvent::Text(utf8));
}

void ScriptedInput::ConnectGamepad() {
    Queue(InputEvent::GamepadConnected(kGamepadId));
}

void ScriptedInput::DisconnectGamepad() {
    Queue(InputEvent::GamepadDisconnected(kGamepadId));
}

void ScriptedInput::PressGamepadButton(GamepadButton button) {
    // ConnectGamepad need not come first: InputState counts a pad as connected from its first
    // event.
    Queue(InputEvent::GamepadButtonDown(button, kGamepadId));
}

void ScriptedInput::ReleaseGamepadButton(GamepadButton button) {
    Queue(InputEvent::GamepadButtonUp(button, kGamepadId));
}

void ScriptedInput::TapGamepadButton(GamepadButton button) {
    Queue(InputEvent::GamepadButtonDown(button, kGamepadId));
    Queue(InputEvent::GamepadButtonUp(button, kGamepadId), 1);
}

void ScriptedInput::SetGamepadAxis(GamepadAxis axis, float value) {
    Queue(InputEvent::GamepadAxisMoved(axis, value, kGamepadId));
}

void ScriptedInput::Inject(const InputEvent& event) {
    // Keep the helpers' idea of the pointer and the fingers in step with what was entered.
    using K = InputEvent::Kind;
    // Without this, a MoveMouse after an injected move would compute its delta from an outdated
    // position, and EndTouch would lift the finger at the wrong place.
    if (event.kind == K::MouseMove) {
        mouse_ = event.position;
    } else if (event.kind == K::TouchBegan || event.kind == K::TouchMoved) {
        fingers_[event.fingerId] = event.position;
    } else if (event.kind == K::TouchEnded || event.kind == K::TouchCanceled) {
        fingers_.erase(event.fingerId);
    }
    Queue(event);
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    // Stable: events due in the same frame keep the order they were queued in.
    auto due = std::stable_partition(queue_.begin(), queue_.end(),
                                     [this](const Scheduled& entry) { return entry.frame <= polls_; });
    // The due events now sit at the front. With frames 0, 1, 0 queued and polls_ at 0, the first
    // and third are moved out and the second stays for the next poll.
    for (auto it = queue_.begin(); it != due; ++it) {
        events.push_back(std::move(it->event));
    }
    queue_.erase(queue_.begin(), due);
    // Advances last, since the due test above compares with the current number; anything queued
    // from here on belongs to the next poll.
    ++polls_;
}

} // namespace engine
