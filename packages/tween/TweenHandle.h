#pragma once

#include "packages/tween/Tween.h"

#include <functional>
#include <memory>

namespace tween {

/// The caller's hold on a started tween, safe to keep after the tween ended (it then reads as
/// inactive and ignores every call). Setters chain.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    /// True: runs on real time, unaffected by the time scale.
    TweenHandle& SetRealTime(bool realTime);
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Ends the tween; with `complete` at its end value and with its callback.
    void Kill(bool complete = false);

    bool active() const { return tween_ && tween_->active(); }
    bool completed() const { return tween_ && tween_->completed(); }
    explicit operator bool() const { return static_cast<bool>(tween_); }

private:
    std::shared_ptr<Tween> tween_;
};

} // namespace tween
