/*
 * Drives ropes from a physics-step hook that exists only while the component is enabled. Each step
 * reads the time step and gravity once and passes the same values to every enabled rope.
 */
#include "packages/rope/RopeSolver.h"

#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "packages/rope/Rope.h"

#include <algorithm>

namespace rope {
namespace {

constexpr int kMaxDivisions = 64;

} // namespace

void RopeSolver::OnEnable() {
    // Touching the physics world first makes sure its step hook runs before ours.
    engine::Physics::gravity();
    hook_ = engine::World::Current().AddPhaseHook(engine::FramePhase::PhysicsStep, [this] { Step(); });
}

void RopeSolver::OnDisable() {
    // The hook's callback captures this, so it must not stay registered once the component is
    // disabled or gone.
    engine::World::Current().RemovePhaseHook(hook_);
    hook_ = 0;
}

void RopeSolver::Step() {
    const float seconds = engine::Time::fixedDeltaTime();
    const engine::Vector3 gravity = engine::Physics::gravity();
    const int divisions = std::clamp(substeps, 1, kMaxDivisions);
    const int passes = std::clamp(iterations, 1, kMaxDivisions);
    // Looked up afresh every step, so ropes added or removed under this object need no
    // registration.
    for (Rope* rope : gameObject()->GetComponentsInChildren<Rope>()) {
        if (rope->enabled()) {
            engine::Lifecycle::SafeCall(rope, "rope step",
                                        [&] { rope->Simulate(seconds, divisions, passes, gravity); });
        }
    }
}

} // namespace rope
