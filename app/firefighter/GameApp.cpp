#include "GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <csignal>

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

    engine::World world;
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
