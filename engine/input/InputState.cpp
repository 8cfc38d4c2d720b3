/*
 * Folds device events into a per-frame snapshot in which a key, button or finger has at most one
 * edge. Latch drives it: BeginFrame drops the last frame's edges and motion, Waits picks the
 * events to carry into the next frame, and Apply writes the rest and reports whether an edge was
 * made. An edge closes its device in closed_ until the next Latch, so a tap shorter than a frame
 * still shows as a press and then a release. Pads are tracked one by one in pads_ but read as one
 * merged pad.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool ValidKey(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < kKeyCodeCount;
}

bool ValidPadAxis(GamepadAxis axis) {
    const int index = static_cast<int>(axis);
    return index >= 0 && index < kGamepadAxisCount;
}

bool IsPadEvent(const InputEvent& event) {
    using K = InputEvent::Kind;
    return event.kind == K::GamepadButtonDown || event.kind == K::GamepadButtonUp ||
           event.kind == K::GamepadAxisMoved || event.kind == K::GamepadConnected ||
           event.kind == K::GamepadDisconnected;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Past a dead zone, rescaled so the edge of the dead zone is 0 and full is 1.
float BeyondDeadZone(float amount, float deadZone) {
    // A stick length of 0.575 with a zone of 0.15 gives 0.425 / 0.85 = 0.5. The cap serves a stick
    // in the corner, whose length of about 1.41 would give about 1.49.
    return amount <= deadZone ? 0.0f : std::min((amount - deadZone) / (1.0f - deadZone), 1.0f);
}

} // namespace

/// The device an event belongs to for the one-edge-per-frame rule: a key, the mouse (buttons, motion
/// and wheel), one finger or one (merged) pad button. Axis values, text and pad connections belong
/// to none and never wait on their own.
InputState::Device InputState::DeviceOf(const InputEvent& event) {
    using K = InputEvent::Kind;
    switch (event.kind) {
    case K::KeyDown:
    case K::KeyUp:
        return {Device::Kind::Key, static_cast<int>(event.key)};
    case K::MouseMove:
    case K::MouseButtonDown:
    case K::MouseButtonUp:
    case K::Scroll:
        // Moves and clicks share one id, so a move that follows a click in the same batch waits
        // and the press is read at the position where it was made.
        return {Device::Kind::Mouse, 0};
    case K::TouchBegan:
    case K::TouchMoved:
    case K::TouchEnded:
    case K::TouchCanceled:
        return {Device::Kind::Finger, event.fingerId};
    case K::GamepadButtonDown:
    case K::GamepadButtonUp:
        return {Device::Kind::PadButton, static_cast<int>(event.gamepadButton)};
    case K::AxisSet:
    case K::AxisCleared:
    case K::Text:
    case K::GamepadAxisMoved:
    case K::GamepadConnected:
    case K::GamepadDisconnected:
    case K::CursorReleased:
        break;
    }
    return {};
}

// Down, up, down of one key in a single batch takes three calls to play out: the first applies the
// down and carries the other two, the second applies the up, the third the last down.
void InputState::Latch(std::vector<InputEvent> events) {
    BeginFrame();
    // Carried events go in front of the new ones, since they are older. The clear is needed
    // because a moved-from vector has no specified contents.
    std::vector<InputEvent> pending = std::move(carried_);
    carried_.clear();
    pending.insert(pending.end(), std::make_move_iterator(events.begin()),
                   std::make_move_iterator(events.end()));

    // These lists describe this frame alone. closed_ only grows during the loop, so once one event
    // of a device waits, its later ones wait too and their order holds.
    closed_.clear();
    padsWaiting_.clear();
    padsGone_.clear();
    for (InputEvent& event : pending) {
        if (Waits(event)) {
            if (IsPadEvent(event)) {
                padsWaiting_.push_back(event.gamepadId);
                if (event.kind == InputEvent::Kind::GamepadDisconnected) {
                    padsGone_.push_back(event.gamepadId);
                }
            }
            carried_.push_back(std::move(event));
            continue;
        }
        // Done before Apply, which erases the pad, and by hand because a disconnect maps to no
        // single device that could be closed below.
        if (event.kind == InputEvent::Kind::GamepadDisconnected) {
            // The buttons it lets go of have had their edge for this frame.
            if (const Pad* pad = FindPad(event.gamepadId)) {
                for (int b = 0; b < kGamepadButtonCount; ++b) {
                    if (pad->held[b]) {
                        closed_.push_back({Device::Kind::PadButton, b});
                    }
                }
            }
        }
        const Device device = DeviceOf(event);
        // Runs even when Apply then finds nothing to change, so a key repeat still counts as use
        // of the keyboard.
        NoteDevice(event);
        if (Apply(event) && device.kind != Device::Kind::None) {
            closed_.push_back(device);
        }
    }
}

void InputState::NoteDevice(const InputEvent& event) {
    using K = InputEvent::Kind;
    switch (event.kind) {
    case K::KeyDown:
    case K::KeyUp:
    case K::MouseMove:
    case K::MouseButtonDown:
    case K::MouseButtonUp:
    case K::Scroll:
    case K::Text:
        lastDevice_ = InputDevice::KeyboardMouse;
        break;
    case K::TouchBegan:
    case K::TouchMoved:
    case K::TouchEnded:
        lastDevice_ = InputDevice::Touch;
        break;
    case K::GamepadButtonDown:
    case K::GamepadButtonUp:
        lastDevice_ = InputDevice::Gamepad;
        break;
    case K::GamepadAxisMoved: {
        const float deadZone =
            IsGamepadTrigger(event.gamepadAxis) ? kGamepadTriggerDeadZone : kGamepadStickDeadZone;
        // Resting drift such as 0.1 on a stick stays under its 0.15 zone and does not take over
        // from the keyboard; a NaN fails the comparison too.
        if (std::abs(event.value) > deadZone) {
            lastDevice_ = InputDevice::Gamepad;
        }
        break;
    }
    default:
        // Scripted axes, connections and a platform taking the pointer back show no hand.
        break;
    }
}

bool InputState::Waits(const InputEvent& event) const {
    const auto isClosed = [this](Device device) {
        return std::find(closed_.begin(), closed_.end(), device) != closed_.end();
    };
    if (IsPadEvent(event)) {
        // Nothing of a pad that is leaving runs ahead of its leaving, and nothing of it after.
        if (Contains(padsGone_, event.gamepadId)) {
            return true;
        }
        if (event.kind == InputEvent::Kind::GamepadDisconnected) {
            // Leaving early would let the carried button events recreate the pad through
            // FindOrAddPad after it was gone.
            if (Contains(padsWaiting_, event.gamepadId)) {
                return true;
            }
            auto found = std::find_if(pads_.begin(), pads_.end(),
                                      [&](const Pad& pad) { return pad.id == event.gamepadId; });
            if (found != pads_.end()) {
                for (int b = 0; b < kGamepadButtonCount; ++b) {
                    // When a button is pressed and the pad unplugged in one batch, the press is
                    // this frame's edge, so the release that the disconnect brings waits for the
                    // next.
                    if (found->held[b] && isClosed({Device::Kind::PadButton, b})) {
                        return true;
                    }
                }
            }
            return false;
        }
    }
    const Device device = DeviceOf(event);
    return device.kind != Device::Kind::None && isClosed(device);
}

// Held states, the pointer position, pad axes and axis overrides are left as they were: they last
// until an event changes them.
void InputState::BeginFrame() {
    for (Control& control : keys_) {
        control.down = control.up = false;
    }
    for (Control& control : buttons_) {
        control.down = control.up = false;
    }
    for (Control& control : padButtons_) {
        control.down = control.up = false;
    }
    mouseDelta_ = {0.0f, 0.0f};
    scrollDelta_ = {0.0f, 0.0f};
    inputString_.clear();
    // Lifted touches stay readable for the frame in which they ended and go here, before the loop
    // below overwrites the phase that marks them.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
}

// Callers first check that the held state differs; a call with the state unchanged would report an
// edge that never happened.
void InputState::Change(Control& control, bool press) {
    control.held = press;
    (press ? control.down : control.up) = true;
}

// The pointer refers into touches_, so adding or erasing a touch can invalidate it. A lifted
// finger is still found until BeginFrame, and Waits holds back its further events until then.
Touch* InputState::FindTouch(int fingerId) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &*found;
}

InputState::Pad* InputState::FindPad(int gamepadId) {
    auto found =
        std::find_if(pads_.begin(), pads_.end(), [gamepadId](const Pad& pad) { return pad.id == gamepadId; });
    return found == pads_.end() ? nullptr : &*found;
}

// A button or axis event is enough to register a pad; GamepadConnected need not come first.
InputState::Pad& InputState::FindOrAddPad(int gamepadId) {
    if (Pad* pad = FindPad(gamepadId)) {
        return *pad;
    }
    pads_.push_back({gamepadId, {}});
    return pads_.back();
}

bool InputState::AnyPadHolds(GamepadButton button) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const Pad& pad) { return pad.held[PadIndex(button)]; });
}

bool InputState::ApplyPadButton(const InputEvent& event) {
    if (!ValidPadButton(event.gamepadButton)) {
        return false;
    }
    const bool press = event.kind == InputEvent::Kind::GamepadButtonDown;
    Pad& pad = FindOrAddPad(event.gamepadId);
    // Must be stored before AnyPadHolds looks. With pads 0 and 1 holding the same button, pad 0's
    // release leaves the merged one held, and only pad 1's release makes an edge.
    pad.held[PadIndex(event.gamepadButton)] = press;
    // Another pad holding the same button keeps it held: the merged button has no edge then.
    const bool held = AnyPadHolds(event.gamepadButton);
    Control& merged = padButtons_[PadIndex(event.gamepadButton)];
    if (merged.held == held) {
        return false;
    }
    Change(merged, held);
    return true;
}

bool InputState::Disconnect(int gamepadId) {
    auto found =
        std::find_if(pads_.begin(), pads_.end(), [gamepadId](const Pad& pad) { return pad.id == gamepadId; });
    if (found == pads_.end()) {
        return false;
    }
    // Copied because erase destroys the entry, and erased first so that AnyPadHolds asks only the
    // pads that remain.
    const Pad gone = *found;
    pads_.erase(found);
    bool changed = false;
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        if (gone.held[b] && !AnyPadHolds(static_cast<GamepadButton>(b))) {
            Change(padButtons_[b], false);
            changed = true;
        }
    }
    for (int a = 0; a < kGamepadAxisCount; ++a) {
        // Only axes this pad wrote last are rested; one that another pad has since moved keeps its
        // value.
        if (padAxisOwner_[a] == gamepadId) {
            padAxes_[a] = 0.0f;
        }
    }
    return changed;
}

bool InputState::ApplyTouch(const InputEvent& event) {
    using K = InputEvent::Kind;
    Touch* touch = FindTouch(event.fingerId);
    if (event.kind == K::TouchBegan) {
        // A second begin of a finger already down changes nothing.
        if (touch) {
            return false;
        }
        touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {0.0f, 0.0f}});
        return true;
    }
    if (!touch) {
        return false;
    }
    if (event.kind == K::TouchMoved) {
        // Several moves add up: x going from 10 to 12 and then to 15 leaves a delta of 5. A report
        // of the same position leaves the phase as it was.
        if (touch->position != event.position) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Moved;
        }
        return false;
    }
    if (event.kind == K::TouchEnded) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
    }
    touch->phase = event.kind == K::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    return true;
}

void InputState::ApplyPadAxis(const InputEvent& event) {
    if (!ValidPadAxis(event.gamepadAxis)) {
        return;
    }
    FindOrAddPad(event.gamepadId);
    const float low = IsGamepadTrigger(event.gamepadAxis) ? 0.0f : -1.0f;
    // A broken reading (NaN) rests the axis rather than poisoning every value read from it.
    const float value = std::isnan(event.value) ? 0.0f : std::clamp(event.value, low, 1.0f);
    const int index = static_cast<int>(event.gamepadAxis);
    // All pads share one value per axis and the last report wins; the owner is kept so that
    // Disconnect knows whose value it is.
    padAxes_[index] = value;
    padAxisOwner_[index] = event.gamepadId;
}

// True means an edge was made, and Latch then closes the device. Accumulating or ignored events
// answer false, so later ones still fit into the same frame.
bool InputState::Apply(const InputEvent& event) {
    using K = InputEvent::Kind;
    switch (event.kind) {
    case K::KeyDown:
    case K::KeyUp: {
        const bool press = event.kind == K::KeyDown;
        // Repeats of a held key and releases of a free one change nothing.
        if (!ValidKey(event.key) || keys_[Index(event.key)].held == press) {
            return false;
        }
        Change(keys_[Index(event.key)], press);
        return true;
    }
    case K::MouseButtonDown:
    case K::MouseButtonUp: {
        const bool press = event.kind == K::MouseButtonDown;
        if (!ValidButton(event.button) || buttons_[event.button].held == press) {
            return false;
        }
        Change(buttons_[event.button], press);
        return true;
    }
    case K::MouseMove:
        // A captured pointer has no place of its own; the widgets keep seeing where it was let go.
        if (!mouseCaptured_) {
            mousePosition_ = event.position;
        }
        mouseDelta_ += event.delta;
        return false;
    case K::Scroll:
        scrollDelta_ += event.delta;
        return false;
    case K::TouchBegan:
    case K::TouchMoved:
    case K::TouchEnded:
    case K::TouchCanceled:
        return ApplyTouch(event);
    case K::AxisSet:
        axisOverrides_[event.axis] = event.value;
        return false;
    case K::AxisCleared:
        if (auto found = axisOverrides_.find(event.axis); found != axisOverrides_.end()) {
            axisOverrides_.erase(found);
        }
        return false;
    case K::Text:
        inputString_ += event.text;
        return false;
    case K::GamepadButtonDown:
    case K::GamepadButtonUp:
        return ApplyPadButton(event);
    case K::GamepadAxisMoved:
        ApplyPadAxis(event);
        return false;
    case K::GamepadConnected:
        FindOrAddPad(event.gamepadId);
        return false;
    case K::GamepadDisconnected:
        return Disconnect(event.gamepadId);
    case K::CursorReleased:
        mouseCaptured_ = false;
        return false;
    }
    return false;
}

bool InputState::anyKey() const {
    const auto held = [](const Control& c) { return c.held; };
    return std::any_of(keys_.begin(), keys_.end(), held) ||
           std::any_of(buttons_.begin(), buttons_.end(), held) ||
           std::any_of(padButtons_.begin(), padButtons_.end(), held);
}

bool InputState::anyKeyDown() const {
    const auto down = [](const Control& c) { return c.down; };
    return std::any_of(keys_.begin(), keys_.end(), down) ||
           std::any_of(buttons_.begin(), buttons_.end(), down) ||
           std::any_of(padButtons_.begin(), padButtons_.end(), down);
}

float InputState::gamepadAxisRaw(GamepadAxis axis) const {
    return ValidPadAxis(axis) ? padAxes_[static_cast<int>(axis)] : 0.0f;
}

float InputState::gamepadAxis(GamepadAxis axis) const {
    if (!ValidPadAxis(axis)) {
        return 0.0f;
    }
    const float raw = gamepadAxisRaw(axis);
    if (IsGamepadTrigger(axis)) {
        return BeyondDeadZone(raw, kGamepadTriggerDeadZone);
    }
    // Radial: the stick's two axes are judged together, so a diagonal is not squared off.
    const bool left = axis == GamepadAxis::LeftX || axis == GamepadAxis::LeftY;
    const float x = gamepadAxisRaw(left ? GamepadAxis::LeftX : GamepadAxis::RightX);
    const float y = gamepadAxisRaw(left ? GamepadAxis::LeftY : GamepadAxis::RightY);
    const float length = std::hypot(x, y);
    // Also keeps a centred stick, whose length is 0, from dividing by zero below.
    if (length <= kGamepadStickDeadZone) {
        return 0.0f;
    }
    // raw / length is this axis's share of the direction, so the angle is kept: x 0.3 and y 0.4
    // have length 0.5, rescaled to 0.35 / 0.85 = 0.41, and x reads 0.6 * 0.41 = 0.25.
    return raw / length * BeyondDeadZone(length, kGamepadStickDeadZone);
}

// An empty result rather than 0 marks an axis that nothing drives, since 0 is a value an override
// may hold.
std::optional<float> InputState::axisOverride(std::string_view axis) const {
    if (auto found = axisOverrides_.find(axis); found != axisOverrides_.end()) {
        return found->second;
    }
    return std::nullopt;
}

} // namespace engine
