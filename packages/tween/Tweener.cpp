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

std::size_t Tweener::PlanRun(std::size_t first) {
    const std::size_t count = overwritten_.size();
    runOrder_.clear();
    for (std::size_t i = first; i < count; ++i) {
        const engine::Transform* target = tweens_[i]->overwrittenRotation();
        if (!target) {
            break;
        }
        runOrder_.push_back(target);
    }
    if (runOrder_.empty()) {
        overwritten_[first] = false;
        return first + 1;
    }
    // Inside the run nothing reads the scene, so only the last rotation written to each transform
    // can be seen, unless one target sits below another (its rotation is written relative to the
    // parent's): such a run is left as it is.
    runTargets_.clear();
    runTargets_.insert(runOrder_.begin(), runOrder_.end());
    bool nested = false;
    for (const engine::Transform* target : runTargets_) {
        for (const engine::Transform* above = target->parent(); above && !nested; above = above->parent()) {
            nested = runTargets_.contains(above);
        }
    }
    runTargets_.clear();
    for (std::size_t i = runOrder_.size(); i-- > 0;) {
        overwritten_[first + i] = !nested && !runTargets_.insert(runOrder_[i]).second;
    }
    return first + runOrder_.size();
}

void Tweener::Tick() {
    const float scaled = world_.clock().deltaTime;
    const float real = world_.clock().unscaledDeltaTime;
    const std::size_t count = tweens_.size();
    overwritten_.assign(count, false);
    std::size_t planned = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Planned only on reaching the run, after every callback before it has had its say.
        if (i >= planned) {
            planned = PlanRun(i);
        }
        if (overwritten_[i]) {
            // No callback runs for a step left unwritten, so nothing can touch the list meanwhile.
            tweens_[i]->Advance(scaled, real, false);
            continue;
        }
        // Copied: a callback may add tweens and move the list under the reference.
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!engine::Lifecycle::SafeCall(nullptr, "tween", [&] { tween->Advance(scaled, real); })) {
            tween->Kill();
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !tween->active(); });
}

} // namespace tween
