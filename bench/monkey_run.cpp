// Thirty minutes of game time with the random player pressing everything a player can: whether the
// game holds up that long (no error, nobody out of the world, no screen without a way out), what the
// run met, and how fast it went.
#include "autoplay/monkey/Monkey.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>

namespace {

// At the loop's step of 1/60 s, 1800 s of game time comes to about 108,000 steps.
constexpr double kRun_s = 30.0 * 60.0;
// Seeds both the world and the monkey, so a run that fails can be repeated with the same number.
constexpr unsigned kSeed = 17;

void BM_MonkeyThirtyMinutes(benchmark::State& state) {
    const auto folder = content::DataFolder::Locate();
    if (!folder) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ff-bench-monkey";
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared before OpenStore, so saves left by an earlier run cannot change what the monkey
        // meets.
        std::filesystem::remove_all(dataDir);
        engine::Log::SetConsoleEnabled(false);
        engine::World world(kSeed);
        world.OpenStore(dataDir);
        const auto loaded = content::GameContent::Load(*folder.value);
        if (!loaded) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        content::GameContent::Install(*loaded.value);
        content::Monkey& monkey = world.Service<content::Monkey>();
        monkey.Begin(kRun_s, kSeed);
        world.scenes().LoadScene(0);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        while (!monkey.finished()) {
            // The step is fixed whatever the real time taken, so the simulation runs as fast as
            // the machine allows.
            world.Step(1.0f / 60.0f);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Printing the report and filling the counters stay out of the measured time.
        state.PauseTiming();
        engine::Log::SetConsoleEnabled(true);
        for (const std::string& line : monkey.Report()) {
            std::cout << "monkey: " << line << '\n';
        }
        const std::string failure = monkey.failure();
        std::cout << "monkey: " << (failure.empty() ? "no failure" : "failed: " + failure) << '\n';
        state.counters["sim_s"] = world.clock().unscaledTime;
        // 1800 simulated seconds in 60 real ones would give 30; the test avoids dividing by zero.
        state.counters["sim_s_per_wall_s"] = wall > 0.0 ? world.clock().unscaledTime / wall : 0.0;
        state.counters["failed"] = failure.empty() ? 0.0 : 1.0;
        state.counters["scenes"] = monkey.tally().scenesVisited();
        state.counters["presses"] = monkey.tally().buttonsPressed();
        state.counters["missions"] = monkey.tally().missionsStarted();
        // A failed run still reports its numbers, with the failure as the label, rather than being
        // skipped.
        if (!failure.empty()) {
            state.SetLabel(failure);
        }
        world.NotifyApplicationQuit();
        state.ResumeTiming();
    }
    // The world is local to the loop body, so it is gone before its folder is deleted.
    std::filesystem::remove_all(dataDir);
}
// One iteration is forced, as the library would otherwise choose the number of repeats itself.
BENCHMARK(BM_MonkeyThirtyMinutes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
