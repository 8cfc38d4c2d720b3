#include "GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/DataDirectory.h"

#include <csignal>
#include <random>

namespace app {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kStatusEverySeconds = 10.0;

} // namespace

int GameApp::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    const unsigned seed = options_.seed ? *options_.seed : std::random_device{}();
    engine::World world(seed);
    engine::Log::Info("Random seed {} (pass --seed {} to repeat this run)", seed, seed);

    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(options_.dataDir);
    if (!world.OpenStore(dataDir)) {
        engine::Log::Warning("Could not open the saved state in {}; this run keeps it in memory only",
                             dataDir.string());
    }

    if (!options_.headless) {
        engine::Log::Info("This build has no renderer yet, so the game runs headless");
    }
    engine::Log::Info("Firefighter starting headless, {} frames per second of game time",
                      static_cast<int>(1.0f / kFrameSeconds + 0.5f));

    double nextStatus = kStatusEverySeconds;
    while (!interrupted && !world.quitRequested()) {
        if (options_.seconds && world.clock().unscaledTime >= *options_.seconds) {
            break;
        }
        world.Step(kFrameSeconds);
        if (world.clock().unscaledTime >= nextStatus) {
            engine::Log::Info("Running: {:.0f} s of game time, {} frames, {} objects", world.clock().unscaledTime,
                              world.clock().frameCount, world.objectCount());
            nextStatus += kStatusEverySeconds;
        }
    }
    world.NotifyApplicationQuit();
    engine::Log::Info("Firefighter stopped after {} frames", world.clock().frameCount);
    return 0;
}

} // namespace app
