// A whole mission played headless by the built-in player, from the main menu to the reward and back:
// how much faster than real time the game runs, and the most memory the process held doing it.
#include "autoplay/player/Autoplay.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/GameManager.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Game seconds after which a mission that is still running counts as not won.
constexpr double kMissionCap_s = 1200.0;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// Seconds of CPU the process has used on all its threads (navigation tiles build on workers): the
/// "one core" measure, which unlike wall time is not inflated by other programs sharing the machine.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_AutoplayOneMission(benchmark::State& state) {
    const auto folder = content::DataFolder::Locate();
    if (!folder) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ff-bench-autoplay";
    double simulated = 0.0;
    double wall = 0.0;
    double cpu = 0.0;
    int won = 0;
    std::string reason;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        engine::World world(11);
        world.OpenStore(dataDir);
        // The mission alone is measured: the tutorial counts as done, so the game opens in the menu.
        engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
        const auto loaded = content::GameContent::Load(*folder.value);
        if (!loaded) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        content::GameContent::Install(*loaded.value);
        content::Autoplay& player = world.Service<content::Autoplay>();
        player.Begin(1);
        world.scenes().LoadScene(0);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        while (!player.result().finished() && world.clock().unscaledTime < kMissionCap_s) {
            world.Step(kFrame);
        }
        cpu += CpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += world.clock().unscaledTime;
        won += player.result().state == content::AutoplayResult::State::Succeeded ? 1 : 0;
        reason = player.result().reason;

        world.NotifyApplicationQuit();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["sim_s_per_cpu_s"] = cpu > 0.0 ? simulated / cpu : 0.0;
    state.counters["sim_s"] = simulated;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["won"] = static_cast<double>(won) / static_cast<double>(state.iterations());
    if (!reason.empty()) {
        state.SetLabel(reason);
    }
}
BENCHMARK(BM_AutoplayOneMission)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
