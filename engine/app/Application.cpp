/*
 * Keeps application-wide values in a service of the current world and exposes them through static
 * functions that go through Get. Opening an address is the one request with checks: it must pass
 * both the scheme and the character test before it is remembered, logged and handed to the
 * installed opener. Platform queries read the stored value, so an override reaches all of them.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace engine {
namespace {

// Settled at compile time; a target matching none of the three macros counts as Linux.
RuntimePlatform DetectPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

// Anything else (file:, javascript:, intent:, custom app schemes) could start arbitrary programs on the
// player's device, so only web pages and the store are ever opened.
bool HasAllowedScheme(std::string_view address) {
    // "HTTPS:abc" yields "https" and passes, since case is folded before the comparison; "http:"
    // is refused because nothing follows the colon.
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon + 1 >= address.size()) {
        return false;
    }
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> allowed{"http", "https", "market"};
    return std::find(allowed.begin(), allowed.end(), scheme) != allowed.end();
}

// Spaces are refused as well. Taking unsigned char matters because iscntrl is undefined for
// negative values, which bytes above 127 would become where char is signed.
bool HasControlCharacters(std::string_view address) {
    return std::any_of(address.begin(), address.end(),
                       [](unsigned char c) { return std::iscntrl(c) != 0 || c == ' '; });
}

} // namespace

Application::Application(World&) : platform_(DetectPlatform()) {}

Application& Application::Get() {
    return World::Current().Service<Application>();
}

int Application::targetFrameRate() {
    return Get().targetFrameRate_;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Get().targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1;
}

bool Application::OpenURL(const std::string& address) {
    if (!HasAllowedScheme(address) || HasControlCharacters(address)) {
        Log::Warning("Refused to open address '{}': only http, https and market addresses are opened",
                     address);
        return false;
    }
    Application& app = Get();
    // Stored before the opener runs, so an opener that reads lastOpenedURL already sees this
    // address.
    app.lastOpenedURL_ = address;
    Log::Info("Opening address {}", address);
    if (app.opener_) {
        app.opener_(address);
    }
    // True means accepted, not shown: the result is the same when no opener is installed.
    return true;
}

const std::string& Application::lastOpenedURL() {
    return Get().lastOpenedURL_;
}

void Application::SetUrlOpener(UrlOpener opener) {
    Get().opener_ = std::move(opener);
}

RuntimePlatform Application::platform() {
    return Get().platform_;
}

void Application::SetPlatform(RuntimePlatform platform) {
    Get().platform_ = platform;
}

bool Application::isMobilePlatform() {
    const RuntimePlatform current = platform();
    return current == RuntimePlatform::Android || current == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() {
    World::Current().RequestQuit();
}

} // namespace engine
