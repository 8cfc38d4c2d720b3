/*
 * Ends an effect through one coroutine with two waits, so emission stops before the object goes.
 */
#include "game/effects/DelayedDestroy.h"

#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"

namespace game {

namespace {
constexpr float kEmitSeconds = 3.0f;
}

void DelayedDestroy::Start() {
    StartCoroutine(StopThenRemove());
}

engine::Routine DelayedDestroy::StopThenRemove() {
    co_await engine::WaitForSecondsRealtime(kEmitSeconds);
    // An object without a particle system just waits on and is removed.
    if (auto* particles = GetComponent<engine::ParticleSystem>()) {
        particles->Stop();
    }
    co_await engine::WaitForSecondsRealtime(delay);
    engine::Destroy(gameObject());
}

} // namespace game
