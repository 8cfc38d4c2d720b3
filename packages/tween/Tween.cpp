/*
 * Runs one tween through its delay, start, steps and end. Advance counts down the delay, calls
 * start_ once, then applies eased progress until Finish writes the end value and calls the
 * completion callback. Both Advance and Kill can lead to Finish, and ended_ keeps either from
 * acting again.
 */
#include "packages/tween/Tween.h"

#include <algorithm>

namespace tween {
namespace {

// Frame times summed in floats fall a hair short of round durations; that hair still counts as done.
constexpr double kEndTolerance = 1e-6;

} // namespace

// hasTarget_ remembers that a target was given, since an empty target_ alone could not tell a
// destroyed target from none.
Tween::Tween(const engine::Object* target, float duration, Start start, Apply apply)
    : target_(const_cast<engine::Object*>(target)), hasTarget_(target != nullptr),
      duration_(std::max(duration, 0.0f)), start_(std::move(start)), apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delayLeft_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetRotationOnly(const engine::Transform* transform) {
    rotationOnly_ = transform;
    return *this;
}

const engine::Transform* Tween::overwrittenRotation() const {
    const bool live = !hasTarget_ || target_;
    return started_ && !ended_ && !onComplete_ && live ? rotationOnly_ : nullptr;
}

void Tween::Kill(bool complete) {
    if (ended_) {
        return;
    }
    if (complete && (!hasTarget_ || target_)) {
        Finish();
        return;
    }
    ended_ = true;
}

bool Tween::Advance(float scaledSeconds, float realSeconds, bool write) {
    if (ended_) {
        return false;
    }
    if (hasTarget_ && !target_) {
        ended_ = true;
        return false;
    }
    double step = realTime_ ? realSeconds : scaledSeconds;
    if (delayLeft_ > 0.0) {
        delayLeft_ -= step;
        if (delayLeft_ > kEndTolerance) {
            return true;
        }
        // Time beyond the delay counts toward the tween: 0.1 s of delay and a 0.25 s step leave
        // 0.15 s. Within the tolerance this can be a hair negative, hence the clamp below.
        step = -delayLeft_;
        delayLeft_ = 0.0;
    }
    if (!started_) {
        started_ = true;
        if (start_) {
            start_();
        }
    }
    elapsed_ += std::max(step, 0.0);
    // A zero duration finishes here, so the division below never sees one.
    if (elapsed_ + kEndTolerance >= duration_) {
        Finish(write);
        return false;
    }
    if (apply_ && write) {
        apply_(Easing::Evaluate(ease_, static_cast<float>(elapsed_ / duration_)));
    }
    return true;
}

void Tween::Finish(bool write) {
    // Kill with `complete` can arrive during the delay, and apply_ needs the values start_
    // captures.
    if (!started_) {
        started_ = true;
        if (start_) {
            start_();
        }
    }
    // Marked ended first, so a callback that kills its own tween (or throws) cannot run it twice.
    ended_ = true;
    completed_ = true;
    if (apply_ && write) {
        apply_(1.0f);
    }
    if (onComplete_) {
        onComplete_();
    }
}

} // namespace tween
