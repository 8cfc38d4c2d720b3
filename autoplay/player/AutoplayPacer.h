#pragma once

#include "engine/input/InputEvent.h"
#include "engine/math/Types.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace content {

/// A person's limits on a device: how fast a pointer (mouse or finger) moves, how long a press is
/// held at least, and how many presses, releases and new stick targets a second at most.
struct HumanLimits {
    float pointerSpeed_px_s = 2000.0f;
    float minHold_s = 0.08f;
    int changesPerSecond = 10;
};

/// Between the built-in player's hands and the game: hands over the device events it is given in
/// their order, holding each back until a person could have made it. Pointer moves glide at most
/// at the pointer speed, a release waits until its press was held long enough, and changes are
/// spaced so no second holds more than the limit. Nothing is dropped: what cannot go now waits.
class AutoplayPacer {
public:
    using Inject = std::function<void(const engine::InputEvent&)>;

    /// Events go to `inject` as the limits allow; the margins keep a frame's rounding within them.
    explicit AutoplayPacer(Inject inject, HumanLimits limits = {});

    /// Queues a press, a release or a new stick or trigger target (key, mouse button, finger down
    /// or up, axis set or cleared). A finger goes down where the queued moves left it.
    void Change(engine::InputEvent event);
    /// Queues two events that make one change together: both axes of a stick moved to a new target.
    void Change(engine::InputEvent event, engine::InputEvent together);
    /// Queues gliding the free mouse pointer to `position` (pixels, bottom-left origin).
    void MouseTo(engine::Vector2 position);
    /// Queues mouse motion by `delta` pixels with the pointer left where it is (a captured pointer).
    void MouseBy(engine::Vector2 delta);
    /// Queues gliding finger `fingerId`, down or about to go down, to `position`.
    void FingerTo(int fingerId, engine::Vector2 position);

    /// One frame of `seconds`: hands over what the limits allow by now.
    void Advance(float seconds);

    /// Nothing waits.
    bool idle() const { return queue_.empty(); }
    /// Where the mouse pointer is once every queued move is made.
    engine::Vector2 mouseAfterQueue() const { return mouseQueued_; }
    /// Seconds at which the next change may go at the earliest.
    double nextChangeAt() const { return lastChange_s_ + changeGap_s_; }
    /// Seconds of frames advanced so far.
    double now() const { return now_s_; }

private:
    struct Item {
        enum class Kind { Change, MouseTo, MouseBy, FingerTo } kind = Kind::Change;
        engine::InputEvent event;
        std::optional<engine::InputEvent> together;
        engine::Vector2 target{0.0f, 0.0f};
        int fingerId = 0;
    };

    /// The control `event` presses or releases ("key 23", "mouse 0", "finger 3", "pad 0"); empty for
    /// others.
    static std::string Control(const engine::InputEvent& event);
    static bool IsRelease(const engine::InputEvent& event);
    /// Moves the front item on by at most `budget` pixels; true once it is done.
    bool Glide(Item& item, float& budget);
    /// Sends the change at the front if the limits allow it now; true once sent.
    bool Send(Item& item);

    Inject inject_;
    std::deque<Item> queue_;
    float pointerSpeed_px_s_;
    double minHold_s_;
    double changeGap_s_;
    double now_s_ = 0.0;
    double lastChange_s_ = -1.0e9;
    std::map<std::string, double> pressedAt_s_;
    engine::Vector2 mouse_{0.0f, 0.0f};
    engine::Vector2 mouseQueued_{0.0f, 0.0f};
    std::map<int, engine::Vector2> fingers_;
};

} // namespace content
