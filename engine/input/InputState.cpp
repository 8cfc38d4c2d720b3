/*
 * Folds a frame's events into held controls, edges, motion, touches and typed text. Latch resets
 * the per-frame parts, then replays the events held back last time, followed by the new ones.
 * Apply changes the state and reports whether a press or release took effect; if so, that device
 * is closed for the rest of the frame and its later events wait in carried_.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// The device an event belongs to: a key, the mouse (buttons, motion and wheel) or one finger.
/// Axis values belong to none and never wait.
struct Device {
    enum class Kind { None, Key, Mouse, Finger } kind = Kind::None;
    int id = 0;
    bool operator==(const Device&) const = default;
};

// All mouse events share one id, so a button press also holds back later motion, and the pointer
// stays where the press happened. Keys and fingers have an id each, so two keys can change in the
// same frame.
Device DeviceOf(const InputEvent& event) {
    using K = InputEvent::Kind;
    switch (event.kind) {
    case K::KeyDown:
    case K::KeyUp:
        return {Device::Kind::Key, static_cast<int>(event.key)};
    case K::MouseMove:
    case K::MouseButtonDown:
    case K::MouseButtonUp:
    case K::Scroll:
        return {Device::Kind::Mouse, 0};
    case K::TouchBegan:
    case K::TouchMoved:
    case K::TouchEnded:
    case K::TouchCanceled:
        return {Device::Kind::Finger, event.fingerId};
    case K::AxisSet:
    case K::AxisCleared:
    case K::Text:
        break;
    }
    return {};
}

// Guards the index into keys_; KeyCode::None is 0 and is rejected as well.
bool ValidKey(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < kKeyCodeCount;
}

} // namespace

void InputState::Latch(std::vector<InputEvent> events) {
    BeginFrame();
    // Carried events are older than the new ones, so they go first. The member must be empty
    // before the loop, which refills it.
    std::vector<InputEvent> pending = std::move(carried_);
    carried_.clear();
    pending.insert(pending.end(), std::make_move_iterator(events.begin()),
                   std::make_move_iterator(events.end()));

    // Example: down, up, down of one key arrive together. The first down closes the key and the
    // other two are carried; next frame the up is applied and the last down is carried again, so
    // the three changes take three frames.
    std::vector<Device> closed;
    for (InputEvent& event : pending) {
        const Device device = DeviceOf(event);
        // Even plain motion of a closed device waits, since letting it through would put it ahead
        // of events already held back.
        if (device.kind != Device::Kind::None &&
            std::find(closed.begin(), closed.end(), device) != closed.end()) {
            carried_.push_back(std::move(event));
        } else if (Apply(event)) {
            closed.push_back(device);
        }
    }
}

// Held flags, the pointer position and axis overrides persist across frames; only edges, motion,
// text and touch phases are reset.
void InputState::BeginFrame() {
    for (Control& control : keys_) {
        control.down = control.up = false;
    }
    for (Control& control : buttons_) {
        control.down = control.up = false;
    }
    mouseDelta_ = {0.0f, 0.0f};
    scrollDelta_ = {0.0f, 0.0f};
    inputString_.clear();
    // A finished touch stays listed for the frame that reports its end. It has to go before new
    // events are applied, or a new begin with the same finger id would be taken for a repeat.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
}

void InputState::Change(Control& control, bool press) {
    control.held = press;
    (press ? control.down : control.up) = true;
}

// The result points into touches_, so adding or erasing a touch can invalidate it.
Touch* InputState::FindTouch(int fingerId) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &*found;
}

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
        mousePosition_ = event.position;
        // Motion adds up while the position keeps the last report: moves of 3 and 4 pixels in x
        // give a delta of 7.
        mouseDelta_ += event.delta;
        return false;
    case K::Scroll:
        scrollDelta_ += event.delta;
        return false;
    case K::TouchBegan:
        // A second begin of a finger already down changes nothing.
        if (FindTouch(event.fingerId)) {
            return false;
        }
        touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {0.0f, 0.0f}});
        return true;
    case K::TouchMoved: {
        Touch* touch = FindTouch(event.fingerId);
        // A report at an unchanged position leaves the phase alone, so a resting finger stays
        // Stationary.
        if (!touch || touch->position == event.position) {
            return false;
        }
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // This cannot hide a Began phase: a begin closes the finger, so its moves arrive in the
        // next frame.
        touch->phase = TouchPhase::Moved;
        return false;
    }
    case K::TouchEnded:
    case K::TouchCanceled: {
        Touch* touch = FindTouch(event.fingerId);
        if (!touch) {
            return false;
        }
        // A cancel event carries no position of its own, so the touch keeps the last one known.
        if (event.kind == K::TouchEnded) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
        }
        touch->phase = event.kind == K::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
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
    }
    return false;
}

bool InputState::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Control& c) { return c.held; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const Control& c) { return c.held; });
}

bool InputState::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Control& c) { return c.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const Control& c) { return c.down; });
}

// An empty result differs from 0: an axis driven to 0 still overrides its held keys.
std::optional<float> InputState::axisOverride(std::string_view axis) const {
    if (auto found = axisOverrides_.find(axis); found != axisOverrides_.end()) {
        return found->second;
    }
    return std::nullopt;
}

} // namespace engine
