#pragma once

#include "engine/core/World.h"

#include <functional>
#include <string>

namespace engine {

/// The platforms the game can run on; mobile-only behaviour checks for Android.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

/// Application-wide settings and requests of the running game. Values live in the current world, so
/// every world (and every test) starts from the defaults.
class Application : public WorldService {
public:
    using UrlOpener = std::function<void(const std::string& address)>;

    explicit Application(World&);

    /// Frames per second the loop aims for; -1 (the default) means the platform's own rate.
    static int targetFrameRate();
    /// Values of 0 or below mean the platform's own rate and read back as -1.
    static void SetTargetFrameRate(int framesPerSecond);

    /// Asks the platform to show `address` in the system browser or store application. Only http,
    /// https and market addresses are accepted; the request is logged and remembered, and handed to the
    /// opener installed by the windowed app (headless runs open nothing). Returns false when refused.
    static bool OpenURL(const std::string& address);
    /// The last address OpenURL accepted; empty when none.
    static const std::string& lastOpenedURL();
    /// Installs the function that really opens addresses; an empty function opens nothing.
    static void SetUrlOpener(UrlOpener opener);

    static RuntimePlatform platform();
    /// Overrides the detected platform (used to exercise phone-only paths on a desktop).
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();

    /// Ends the game loop after the current frame.
    static void Quit();

private:
    static Application& Get();

    int targetFrameRate_ = -1;
    std::string lastOpenedURL_;
    UrlOpener opener_;
    RuntimePlatform platform_;
};

} // namespace engine
