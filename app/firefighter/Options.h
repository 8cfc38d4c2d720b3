#pragma once

#include "WindowSize.h"
#include "autoplay/player/AutoplayDevice.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options {
    bool headless = false;
    /// Show the development (debug) log lines on the console too.
    bool verbose = false;
    std::string dataDir;
    std::optional<unsigned> seed;
    /// Stop after this many seconds of game time; run until quit when absent.
    std::optional<double> seconds;
    /// Write the frame shown at `screenshotAt` seconds of game time to this PNG file, then stop.
    std::optional<std::string> screenshot;
    double screenshotAt = 0.0;
    /// With the built-in player: `screenshotAt` counts from the moment it begins working toward the last
    /// of these milestones, each looked for only once the one before it came up, so the picture shows
    /// the same moment of play whatever the game time (the tutorial and a mission share step names).
    std::vector<std::string> screenshotAfter;
    /// Client area of the window in screen coordinates; the window's own default size when absent.
    std::optional<WindowSize> window;
    /// Serve multiplayer rooms from this process when no room server answers on loopback.
    bool multiplayer = false;
    /// HOST:PORT of the room server, replacing the one in the services settings.
    std::optional<std::string> server;
    /// The built-in player plays the tutorial (when the game opens it) and then `missions` missions.
    bool autoplay = false;
    /// The developers' keyboard shortcuts answer.
    bool devKeys = false;
    /// The debugging overlay and the fire-box previews are placed in every scene.
    bool debug = false;
    int missions = 1;
    /// The device the built-in player plays with.
    content::AutoplayDevice input = content::AutoplayDevice::Any;
    /// Seconds of game time the random player presses for, checking that the game holds up.
    std::optional<double> monkey;
};

} // namespace app
