/*
 * Queues input events and hands them to `inject_` over later frames, at no more than a set pointer
 * speed and rate of changes. Queuing sends nothing; `Advance` moves the clock and works from the
 * front of the queue, gliding pointers and sending changes. An item that cannot finish yet holds
 * back those behind it, so events leave in the order they were queued.
 */
#include "autoplay/player/AutoplayPacer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace content {

namespace {

using Kind = engine::InputEvent::Kind;

/// Share of each limit the pacer uses: a frame seen a little later or shorter than the one it was
/// paced in must still keep within the limit.
constexpr float kSpeedShare = 0.9f;
// Added to both the shortest hold and the gap between changes, making each wait slightly longer
// than its limit.
constexpr double kTimeMargin_s = 0.005;

} // namespace

// A rate below 1 counts as 1, which keeps the division valid. Ten changes a second, for example,
// give a gap of 0.1 + 0.005 = 0.105 s.
AutoplayPacer::AutoplayPacer(Inject inject, HumanLimits limits)
    : inject_(std::move(inject)), pointerSpeed_px_s_(limits.pointerSpeed_px_s * kSpeedShare),
      minHold_s_(limits.minHold_s + kTimeMargin_s),
      changeGap_s_(1.0 / std::max(limits.changesPerSecond, 1) + kTimeMargin_s) {}

void AutoplayPacer::Change(engine::InputEvent event) {
    queue_.push_back({.kind = Item::Kind::Change, .event = std::move(event)});
}

// `together` goes out right after `event` in the same frame; only `event` is checked against the
// gap and the hold, so the pair counts as one change.
void AutoplayPacer::Change(engine::InputEvent event, engine::InputEvent together) {
    queue_.push_back(
        {.kind = Item::Kind::Change, .event = std::move(event), .together = std::move(together)});
}

// `mouseQueued_` takes the target at once, while `mouse_` follows only as the glide is sent.
void AutoplayPacer::MouseTo(engine::Vector2 position) {
    queue_.push_back({.kind = Item::Kind::MouseTo, .target = position});
    mouseQueued_ = position;
}

void AutoplayPacer::MouseBy(engine::Vector2 delta) {
    queue_.push_back({.kind = Item::Kind::MouseBy, .target = delta});
}

void AutoplayPacer::FingerTo(int fingerId, engine::Vector2 position) {
    queue_.push_back({.kind = Item::Kind::FingerTo, .target = position, .fingerId = fingerId});
}

// A press and its release give the same name, which lets `Send` find when the control went down.
// Kinds with no hold to time, such as stick moves, give an empty name.
std::string AutoplayPacer::Control(const engine::InputEvent& event) {
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return "key " + std::to_string(static_cast<int>(event.key));
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
        return "mouse " + std::to_string(event.button);
    case Kind::TouchBegan:
    case Kind::TouchEnded:
    case Kind::TouchCanceled:
        return "finger " + std::to_string(event.fingerId);
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp:
        return "pad " + std::to_string(static_cast<int>(event.gamepadButton));
    default:
        return {};
    }
}

bool AutoplayPacer::IsRelease(const engine::InputEvent& event) {
    return event.kind == Kind::KeyUp || event.kind == Kind::MouseButtonUp || event.kind == Kind::TouchEnded ||
           event.kind == Kind::TouchCanceled || event.kind == Kind::GamepadButtonUp;
}

void AutoplayPacer::Advance(float seconds) {
    now_s_ += seconds;
    // One frame's travel, shared by the glides that run in it: what a short glide leaves over goes
    // to the next.
    float budget = pointerSpeed_px_s_ * seconds;
    while (!queue_.empty()) {
        Item& item = queue_.front();
        const bool change = item.kind == Item::Kind::Change;
        if (!(change ? Send(item) : Glide(item, budget))) {
            return;
        }
        queue_.pop_front();
        if (change) {
            // The game takes what a device does after a press or release in the same frame as the
            // next frame's: a move sent now would land on top of that frame's own.
            return;
        }
    }
}

// Moves one pointer by at most `budget` and returns true once it has arrived. With 30 px a frame,
// a target 100 px away takes steps of 30, 30, 30 and 10, and the last leaves 20 px for the next
// item.
bool AutoplayPacer::Glide(Item& item, float& budget) {
    if (budget <= 0.0f) {
        return false;
    }
    if (item.kind == Item::Kind::MouseBy) {
        const float length = glm::length(item.target);
        const engine::Vector2 step = length <= budget ? item.target : item.target * (budget / length);
        budget -= std::min(length, budget);
        // The item itself keeps the distance still to go, so `mouse_` stays where it is during a
        // relative move.
        item.target -= step;
        inject_(engine::InputEvent::MouseMove(mouse_, step));
        return glm::length(item.target) < 1.0e-3f;
    }
    engine::Vector2& at = item.kind == Item::Kind::MouseTo ? mouse_ : fingers_[item.fingerId];
    const engine::Vector2 left = item.target - at;
    const float length = glm::length(left);
    if (length < 1.0e-3f) {
        return true;
    }
    const engine::Vector2 step = length <= budget ? left : left * (budget / length);
    budget -= std::min(length, budget);
    at += step;
    if (item.kind == Item::Kind::MouseTo) {
        inject_(engine::InputEvent::MouseMove(at, step));
    } else {
        inject_(engine::InputEvent::TouchMoved(item.fingerId, at));
    }
    return glm::length(item.target - at) < 1.0e-3f;
}

// Returns false, with nothing sent or recorded, while the change is too early; the item then stays
// at the front and is tried again next frame.
bool AutoplayPacer::Send(Item& item) {
    if (now_s_ < lastChange_s_ + changeGap_s_) {
        return false;
    }
    const std::string control = Control(item.event);
    if (IsRelease(item.event)) {
        const auto pressed = pressedAt_s_.find(control);
        // A release waits for the gap and the shortest hold, whichever ends later. One with no
        // recorded press waits for the gap alone.
        if (pressed != pressedAt_s_.end() && now_s_ < pressed->second + minHold_s_) {
            return false;
        }
        pressedAt_s_.erase(control);
    } else if (!control.empty()) {
        pressedAt_s_[control] = now_s_;
    }
    engine::InputEvent event = item.event;
    if (event.kind == Kind::TouchBegan) {
        // Down where it was glided to, or where the hand put it.
        fingers_[event.fingerId] = event.position;
    } else if (event.kind == Kind::TouchEnded) {
        // The finger lifts where its glides left it, whatever position the queued event carried.
        event.position = fingers_[event.fingerId];
        fingers_.erase(event.fingerId);
    }
    inject_(event);
    if (item.together) {
        inject_(*item.together);
    }
    lastChange_s_ = now_s_;
    return true;
}

} // namespace content
