#pragma once

#include "engine/core/World.h"
#include "packages/tween/TweenHandle.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace tween {

/// Runs a world's tweens once per frame, after LateUpdate (the engine's animation phase). A tween
/// started during the run first moves in the next frame. An error raised by a tween's callback is
/// logged and ends that tween only.
class Tweener : public engine::WorldService {
public:
    explicit Tweener(engine::World& world);
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// The current world's tweener.
    static Tweener& Get();

    /// Takes `tween` into the run and hands back its handle.
    TweenHandle Add(std::shared_ptr<Tween> tween);
    /// Ends every tween on `target`, completing them first when asked; returns how many.
    int Kill(const engine::Object* target, bool complete = false);
    /// Ends every tween; returns how many.
    int KillAll(bool complete = false);

private:
    void Tick();
    /// Marks, in the run of rotation-only tweens from `first`, the steps a later one overwrites;
    /// returns where the run ends.
    std::size_t PlanRun(std::size_t first);

    engine::World& world_;
    engine::World::HookId hook_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<bool> overwritten_; // per tween of the running tick
    std::vector<const engine::Transform*> runOrder_;
    std::unordered_set<const engine::Transform*> runTargets_;
};

} // namespace tween
