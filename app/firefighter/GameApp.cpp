/*
 * Takes one run of the game from parsed options to an exit status. Run fixes the order: the window
 * comes first because input, drawing and sound are attached to it, a command-line room server
 * address is in the settings before the embedded server reads them, and the game content is
 * installed before scene 0 loads. The frame loop then steps the world until a signal, a quit
 * request, the time limit, a finished player or a written screenshot ends it. Time limits and
 * picture times are read from the world's unscaled clock, not from the wall clock. Finish turns
 * the way the run ended into the status, and screenshot problems leave as exceptions.
 */
#include "GameApp.h"

#include "ServerAddress.h"

#include "autoplay/monkey/Monkey.h"
#include "autoplay/player/Autoplay.h"
#include "content/data/DataFolder.h"
#include "content/scenes/DebugAids.h"
#include "content/scenes/GameContent.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlEventInjector.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataDirectory.h"
#include "game/core/DevShortcuts.h"
#include "game/services/ServicesSettings.h"

#include <fmt/format.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

namespace app {
namespace {

// A signal handler may portably write little else than this type. The frame loop tests it between
// frames, so an interrupted run still goes through Finish; a signal that arrives during loading
// takes effect when the loop is first reached.
volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) {
    interrupted = 1;
}

// The step used headless, for screenshot runs, and whenever the window's pacing gives zero or
// less.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kStatusEverySeconds = 10.0;

/// A window when one is wanted and can be had; the reason otherwise stays in the log.
std::unique_ptr<engine::Window> OpenWindow(const Options& options) {
    if (options.screenshot && options.headless) {
        throw std::runtime_error("--screenshot needs a window, but --headless was given");
    }
    if (options.headless) {
        return nullptr;
    }
    if (!engine::Display::HasDisplay()) {
        // A screenshot is what makes a window mandatory: with one requested, a missing display is
        // an error, otherwise it just means a headless run.
        if (options.screenshot) {
            throw std::runtime_error("--screenshot needs a display, and none was found (DISPLAY and "
                                     "WAYLAND_DISPLAY are unset or cannot be opened)");
        }
        engine::Log::Info("No display found, so the game runs headless");
        return nullptr;
    }
    try {
        engine::Window::Settings settings;
        if (options.window) {
            settings.width = options.window->width;
            settings.height = options.window->height;
        }
        return std::make_unique<engine::Window>(settings);
    } catch (const std::runtime_error& error) {
        // Rethrown unchanged so that the window's own message reaches the user.
        if (options.screenshot) {
            throw;
        }
        engine::Log::Warning("Could not open a window ({}), so the game runs headless", error.what());
        return nullptr;
    }
}

/// The built-in player's run as the exit status; a run cut short (by --seconds, a signal or the
/// game quitting) did not go as planned, so it fails too.
int AutoplayExit(content::Autoplay& player, double seconds) {
    const content::AutoplayResult& result = player.result();
    if (result.state == content::AutoplayResult::State::Succeeded) {
        engine::Log::Info("Autoplay: finished as planned after {:.1f} s of game time", seconds);
        return 0;
    }
    // An unfinished result has no reason of its own, so one is built from the milestone in
    // progress. A run with --seconds 30 would report that it stopped after about 30.0 s while
    // playing toward that milestone.
    const std::string reason =
        result.finished() ? result.reason
                          : fmt::format("stopped after {:.1f} s of game time while playing toward \"{}\"",
                                        seconds, player.plan().current());
    std::cerr << "firefighter: autoplay failed: " << reason << '\n';
    return 1;
}

/// The random player's run as the exit status, after the report of what it met.
int MonkeyExit(const content::Monkey& monkey) {
    // The report is logged on success and failure alike. Unlike autoplay, a run cut short counts
    // as a success as long as no failure was recorded.
    for (const std::string& line : monkey.Report()) {
        engine::Log::Info("Monkey: {}", line);
    }
    if (!monkey.failure().empty()) {
        std::cerr << "firefighter: monkey: " << monkey.failure() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

// Defaulted here because the header only forward-declares the window, world and injector, and
// unique_ptr needs the complete types to delete them. Members go in reverse order, so the room
// server is destroyed before the world it refers to.
GameApp::~GameApp() = default;

int GameApp::Run() {
    engine::Log::SetVerbose(options_.verbose);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    window_ = OpenWindow(options_);
    OpenWorld();
    if (const std::optional<int> failed = LoadContent()) {
        return *failed;
    }
    StartServices();
    StartPlayers();
    world_->scenes().LoadScene(0);
    const bool shot = PlayFrames();
    return Finish(shot);
}

void GameApp::OpenWorld() {
    // Kept in a member because the random player is seeded with the same number as the world, so
    // one --seed covers both.
    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    world_ = std::make_unique<engine::World>(seed_);
    engine::Log::Info("Random seed {} (pass --seed {} to repeat this run)", seed_, seed_);

    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(options_.dataDir);
    if (!world_->OpenStore(dataDir)) {
        engine::Log::Warning("Could not open the saved state in {}; this run keeps it in memory only",
                             dataDir.string());
    }
}

std::optional<int> GameApp::LoadContent() {
    const content::DataResult<std::filesystem::path> folder = content::DataFolder::Locate();
    if (!folder) {
        std::cerr << "firefighter: " << folder.error << '\n';
        return 1;
    }
    const auto loaded = content::GameContent::Load(*folder.value);
    if (!loaded) {
        std::cerr << "firefighter: " << loaded.error << '\n';
        return 1;
    }
    engine::Log::Info("Game data read from {}", folder.value->string());
    if (options_.server) {
        // Starts from a copy of the current settings, so replacing the host and port leaves the
        // rest as they were.
        game::ServicesSettings settings = game::ServicesSettings::Current();
        // Options holds the raw text, so it is parsed again here. A bad address returns before
        // Install, leaving the loaded content uninstalled.
        const std::optional<ServerAddress> address = ServerAddress::Parse(*options_.server);
        if (!address) {
            std::cerr << "firefighter: --server must be HOST:PORT, not '" << *options_.server << "'\n";
            return 1;
        }
        settings.roomServerHost = address->host;
        settings.roomServerPort = address->port;
        game::ServicesSettings::Use(settings);
    }
    content::GameContent::Install(*loaded.value);
    return std::nullopt;
}

void GameApp::StartServices() {
    game::DevShortcuts::SetEnabled(options_.devKeys);
    if (options_.debug) {
        content::DebugAids::Enable();
    }
    // Created in every run, but it holds no server until StartIfNoneAnswers starts one.
    roomServer_ = std::make_unique<EmbeddedRoomServer>(*world_);
    if (options_.multiplayer) {
        const game::ServicesSettings& settings = game::ServicesSettings::Current();
        roomServer_->StartIfNoneAnswers(settings.roomServerHost, settings.roomServerPort);
    }
    if (!window_) {
        // The added 0.5 rounds to the nearest whole number; a quotient of 59.9999 would otherwise
        // be cut to 59 instead of 60.
        engine::Log::Info("Firefighter starting headless, {} frames per second of game time",
                          static_cast<int>(1.0f / kFrameSeconds + 0.5f));
        return;
    }
    window_->SyncScreenSize();
    world_->Service<engine::InputSystem>().AddSource(std::make_unique<engine::SdlInputSource>());
    engine::RenderSystem::Get().Attach(*window_);
    // Sound is optional: when no output opens, start-up carries on.
    if (auto speakers = engine::SdlAudioOutput::Open()) {
        engine::Mixer::Get().SetOutput(std::move(speakers));
    }
    engine::Log::Info("Firefighter starting in a window");
}

void GameApp::StartPlayers() {
    if (options_.autoplay) {
        player_ = &world_->Service<content::Autoplay>();
        if (window_ && options_.input != content::AutoplayDevice::Any) {
            // In a window the player's device events go through the platform's own queue, as a
            // person's do.
            injector_ = std::make_unique<engine::SdlEventInjector>(window_->id());
        }
        // The injector is null when headless or when the device is Any. It stays owned by this
        // object, so it has to outlive its use by the player.
        player_->Use(options_.input, injector_.get());
        player_->Begin(options_.missions);
    }
    if (options_.monkey) {
        monkey_ = &world_->Service<content::Monkey>();
        monkey_->Begin(*options_.monkey, seed_);
    }
}

bool GameApp::PlayFrames() {
    double nextStatus = kStatusEverySeconds;
    // Without milestones the delay counts from time zero. Setting this also keeps
    // WatchScreenshotStart from indexing an empty list.
    if (options_.screenshotAfter.empty()) {
        shotFrom_ = 0.0;
    }
    while (!interrupted && !world_->quitRequested()) {
        // Tested before the step, so the frame that reaches the limit still had its chance at a
        // screenshot: --seconds 5 with --at 5 gets its picture.
        if (options_.seconds && world_->clock().unscaledTime >= *options_.seconds) {
            return false;
        }
        float frameSeconds = kFrameSeconds;
        if (window_) {
            // A picture at a given game time is taken on the fixed step, so it shows the same moment every
            // run.
            const float paced = options_.screenshot ? kFrameSeconds : window_->PaceFrame();
            frameSeconds = paced > 0.0f ? paced : kFrameSeconds;
            window_->SyncScreenSize();
        }
        world_->Step(frameSeconds);
        WatchScreenshotStart();
        // Has to come before SwapBuffers, because the back buffer's contents are undefined after a
        // swap.
        if (TakeScreenshotWhenDue()) {
            return true;
        }
        if (window_) {
            window_->SwapBuffers();
        }
        if ((player_ && player_->result().finished()) || (monkey_ && monkey_->finished())) {
            return false;
        }
        // The next mark moves by a fixed 10 s instead of being counted from now, so the lines stay
        // near 10, 20 and 30 s without drifting.
        if (world_->clock().unscaledTime >= nextStatus) {
            engine::Log::Debug("Running: {:.0f} s of game time, {} frames, {} objects",
                               world_->clock().unscaledTime, world_->clock().frameCount,
                               world_->objectCount());
            nextStatus += kStatusEverySeconds;
        }
    }
    return false;
}

void GameApp::WatchScreenshotStart() {
    // At most one milestone is matched per frame, and the counter moves only on a match. With two
    // in the list, the first match makes it 1 and the second makes it 2, which sets shotFrom_ and
    // stops the indexing before it can pass the end.
    if (!shotFrom_ && player_ && player_->plan().current() == options_.screenshotAfter[milestonesSeen_] &&
        ++milestonesSeen_ == options_.screenshotAfter.size()) {
        shotFrom_ = world_->clock().unscaledTime;
    }
}

bool GameApp::TakeScreenshotWhenDue() {
    // The small tolerance absorbs rounding in the summed steps: a clock at 2.9999995 already
    // counts as 3 rather than slipping a frame.
    if (!window_ || !options_.screenshot || !shotFrom_ ||
        world_->clock().unscaledTime + 1e-6 < *shotFrom_ + options_.screenshotAt) {
        return false;
    }
    // Uses the drawable size in pixels, which on high-density displays is larger than the window
    // size.
    const engine::Screenshot::Frame frame =
        engine::Screenshot::ReadFrame(window_->drawableWidth(), window_->drawableHeight());
    if (!engine::Screenshot::WritePng(*options_.screenshot, frame)) {
        throw std::runtime_error("the screenshot could not be written to " + *options_.screenshot);
    }
    engine::Log::Info("Screenshot of {:.2f} s written to {}", world_->clock().unscaledTime,
                      *options_.screenshot);
    return true;
}

int GameApp::Finish(bool shot) {
    // Done before the checks below, so the world is told of the quit even when this function
    // throws.
    world_->NotifyApplicationQuit();
    engine::Log::Info("Firefighter stopped after {} frames", world_->clock().frameCount);
    if (options_.screenshot && !shot) {
        throw std::runtime_error("the game stopped before the screenshot time");
    }
    // A written picture ends the run on purpose, so a player still in mid-plan is then not counted
    // as failed.
    if (player_ && !shot) {
        return AutoplayExit(*player_, world_->clock().unscaledTime);
    }
    if (monkey_ && !shot) {
        return MonkeyExit(*monkey_);
    }
    return 0;
}

} // namespace app
