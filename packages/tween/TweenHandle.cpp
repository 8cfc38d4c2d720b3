/*
 * Forwards calls to a shared Tween and ignores them when the handle is empty, so chaining works
 * either way. Sharing ownership keeps completed() readable after the Tweener drops the tween.
 */
#include "packages/tween/TweenHandle.h"

namespace tween {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (tween_) {
        tween_->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (tween_) {
        tween_->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (tween_) {
        tween_->SetRealTime(realTime);
    }
    return *this;
}

// On an empty handle the callback is dropped and never runs.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (tween_) {
        tween_->OnComplete(std::move(callback));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (tween_) {
        tween_->Kill(complete);
    }
}

} // namespace tween
