/*
 * Measures what one world step costs when many objects carry the same component. FrameWith fills a
 * fresh world, and the three small components choose the load: an empty update, a sleeping
 * coroutine or a repeating timed call.
 */
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct Idle : Component {
    void Update() override {}
};

struct Waiter : Component {
    Routine Wait() {
        for (;;) {
            // An hour is 216,000 frames of 1/60 s, so the cost of waiting dominates, not that of
            // resuming.
            co_await WaitForSeconds(3600.0f);
        }
    }
    void Start() override { StartCoroutine(Wait()); }
};

struct Repeater : Component {
    int calls = 0;
    void Awake() override {
        RegisterOperation("Tick", [this] { ++calls; });
        // Due about every twelfth frame.
        InvokeRepeating("Tick", 0.0f, 0.2f);
    }
};

template <typename T> void FrameWith(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject::Create("object")->AddComponent<T>();
    }
    // An untimed step keeps first-frame work out of the measurement.
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Log::SetConsoleEnabled(true);
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    FrameWith<Idle>(state);
}
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    FrameWith<Waiter>(state);
}
void BM_FrameWithRepeatingTimedCalls(benchmark::State& state) {
    FrameWith<Repeater>(state);
}

BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000);
BENCHMARK(BM_FrameWithRepeatingTimedCalls)->Arg(1000);

} // namespace
