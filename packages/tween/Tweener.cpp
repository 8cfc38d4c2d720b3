#include "packages/tween/Tweener.h"

#include "engine/core/Lifecycle.h"

namespace tween {

Tweener::Tweener(engine::World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(engine::FramePhase::Animate, [this] { Tick(); });
}

Tweener::~Tweener() {
    world_.RemovePhaseHook(hook_);
}

Tweener& Tweener::Get() {
    return engine::World::Current().Service<Tweener>();
}

TweenHandle Tweener::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(tween);
    return TweenHandle(std::move(tween));
}

int Tweener::Kill(const engine::Object* target, bool complete) {
    int count = 0;
    // Completion callbacks may start tweens, so walk a copy of the list.
    const auto current = tweens_;
    for (const auto& tween : current) {
        if (tween->active() && tween->IsOn(target)) {
            engine::Lifecycle::SafeCall(nullptr, "tween", [&] { tween->Kill(complete); });
            tween->Kill();
            ++count;
        }
    }
    return count;
}

int Tweener::KillAll(bool complete) {
    int count = 0;
    const auto current = tweens_;
    for (const auto& tween : current) {
        if (tween->active()) {
            engine::Lifecycle::SafeCall(nullptr, "tween", [&] { tween->Kill(complete); });
            tween->Kill();
            ++count;
        }
    }
    return count;
}

void Tweener::Tick() {
    const float scaled = world_.clock().deltaTime;
    const float real = world_.clock().unscaledDeltaTime;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a callback may add tweens and move the list under the reference.
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!engine::Lifecycle::SafeCall(nullptr, "tween", [&] { tween->Advance(scaled, real); })) {
            tween->Kill();
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !tween->active(); });
}

} // namespace tween
