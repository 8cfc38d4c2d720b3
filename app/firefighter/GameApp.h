#pragma once

#include "EmbeddedRoomServer.h"
#include "Options.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace engine {
class SdlEventInjector;
class Window;
class World;
} // namespace engine

namespace content {
class Autoplay;
class Monkey;
} // namespace content

namespace app {

/// Boots the engine, runs the frame loop and shuts down cleanly.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Returns the process exit status; call once.
    int Run();

private:
    /// The seeded world and its saved state (in memory when the data folder cannot be opened).
    void OpenWorld();
    /// Reads and installs the authored data and the command line's room server; the exit status
    /// when either is unusable, since a half-built scene would only fail later.
    std::optional<int> LoadContent();
    /// Developer keys, the embedded room server, and the window's input, drawing and sound.
    void StartServices();
    /// The built-in player or the random player, when asked for.
    void StartPlayers();
    /// Steps frames until the run ends; true when it ended with the screenshot written.
    bool PlayFrames();
    /// Notes the game time the screenshot's delay counts from, once its milestones came up.
    void WatchScreenshotStart();
    /// Writes the screenshot when its time has come; true once written.
    bool TakeScreenshotWhenDue();
    /// The exit status of the run that just ended.
    int Finish(bool shot);

    Options options_;
    // The window goes after the world, so the renderer can free its GPU resources on the way out.
    std::unique_ptr<engine::Window> window_;
    unsigned seed_ = 0;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<EmbeddedRoomServer> roomServer_;
    std::unique_ptr<engine::SdlEventInjector> injector_;
    content::Autoplay* player_ = nullptr;
    content::Monkey* monkey_ = nullptr;
    /// Game time the screenshot's delay counts from; unknown until its last milestone comes up.
    std::optional<double> shotFrom_;
    std::size_t milestonesSeen_ = 0;
};

} // namespace app
