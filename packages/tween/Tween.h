#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "packages/tween/Easing.h"

#include <functional>

namespace tween {

/// One change over time, run by the Tweener: after its delay it takes the start value from its target,
/// then every frame writes the eased blend towards the end value until its duration is up, and calls
/// its completion callback once. It runs on scaled time (stopping at time scale 0) unless set to real
/// time. It ends quietly, without completing, when killed or when its target is destroyed. Settings
/// apply until it starts.
class Tween {
public:
    /// Captures the start value; called once, when the delay is over.
    using Start = std::function<void()>;
    /// Writes the value for an eased progress 0..1.
    using Apply = std::function<void(float)>;

    /// A tween of `duration` seconds on `target` (null: a tween that no destruction can end).
    Tween(const engine::Object* target, float duration, Start start, Apply apply);

    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting (negative counts as 0).
    Tween& SetDelay(float seconds);
    /// True: runs on real time, unaffected by the time scale.
    Tween& SetRealTime(bool realTime);
    /// Called once when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);

    /// Declares that every step only sets `transform`'s world rotation from values captured at the
    /// start, reading nothing else: the tweener may then leave out a step that a later such tween on
    /// the same transform overwrites within the same frame, before anything could see it.
    Tween& SetRotationOnly(const engine::Transform* transform);

    /// Ends the tween now; with `complete` it first jumps to its end value and calls its callback.
    void Kill(bool complete = false);

    /// Still running or waiting (not yet completed, killed or orphaned).
    bool active() const { return !ended_; }
    /// Reached its end.
    bool completed() const { return completed_; }
    float duration() const { return duration_; }
    /// Seconds run since the delay ended.
    float elapsed() const { return static_cast<float>(elapsed_); }
    /// The tween is on `target`.
    bool IsOn(const engine::Object* target) const { return hasTarget_ && target_.Get() == target; }

    /// Moves the tween on by the frame's time; false once it has ended. With `write` false the
    /// value of this step is not written (the caller knows it is overwritten unseen).
    bool Advance(float scaledSeconds, float realSeconds, bool write = true);

    /// The transform whose rotation alone this tween sets, when it runs without a completion
    /// callback and has started (so its start no longer reads anything); else null.
    const engine::Transform* overwrittenRotation() const;

private:
    void Finish(bool write = true);

    engine::Ref<engine::Object> target_;
    const engine::Transform* rotationOnly_ = nullptr;
    bool hasTarget_;
    float duration_;
    Start start_;
    Apply apply_;
    std::function<void()> onComplete_;
    Ease ease_ = Ease::OutQuad;
    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
    bool realTime_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool ended_ = false;
};

} // namespace tween
