/*
 * Hooks into the world's animation phase and updates its three registries there in a fixed order:
 * animators, legacy animations, rigs. Components add and remove themselves.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Lifecycle.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { Tick(); });
}

AnimationSystem::~AnimationSystem() {
    // The hook captures this object, so it must not outlive it.
    world_.RemovePhaseHook(hook_);
}

AnimationSystem& AnimationSystem::Get() {
    return World::Current().Service<AnimationSystem>();
}

void AnimationSystem::Tick() {
    const Clock& clock = world_.clock();
    animators.ForEach([&](Animator& animator) {
        const float dt = animator.updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime
                                                                                 : clock.deltaTime;
        Lifecycle::SafeCall(&animator, "animator", [&] {
            // Advance computes the frame's displacement that ApplyRootMotion then uses, so the
            // order matters.
            animator.Advance(dt);
            animator.ApplyRootMotion();
        });
    });
    animations.ForEach([&](Animation& animation) {
        // Legacy animations follow scaled time only.
        Lifecycle::SafeCall(&animation, "animation", [&] { animation.Advance(clock.deltaTime); });
    });
    rigBuilders.ForEach([&](RigBuilder& rig) { Lifecycle::SafeCall(&rig, "rig", [&] { rig.Evaluate(); }); });
}

} // namespace engine
