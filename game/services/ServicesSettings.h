#pragma once

#include "packages/ads/AdSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

/// Identifiers and switches of the outside services, read from services.json in the game's data
/// folder. Absent values keep the defaults below; a key of the wrong form is refused with one log line
/// that never shows the key, and stays empty, so its service starts without one.
struct ServicesSettings {
    static constexpr const char* kFileName = "services.json";

    /// Ad-mediation application key: 8 lower-case hexadecimal digits.
    std::string adAppKey;
    /// Attribution API key: 32 upper-case letters and digits.
    std::string attributionApiKey;
    /// Push-notification application id: a GUID in its 36-character text form.
    std::string pushAppId;
    /// The game's store page, opened by the rating prompt.
    std::string storeAddress;
    /// The local rewarded video's behaviour.
    ads::AdSettings ads;
    /// How the push service's permission question is answered.
    bool pushPermissionGranted = false;
    /// The multiplayer room server.
    std::string roomServerHost = "127.0.0.1";
    int roomServerPort = 5055;

    /// Reads settings from JSON text; malformed text gives the defaults (logged).
    static ServicesSettings Parse(std::string_view text);
    /// Reads a settings file; a missing or unreadable file gives the defaults (logged).
    static ServicesSettings LoadFile(const std::filesystem::path& file);
    /// Reads services.json from `folder` and makes it the current world's settings.
    static const ServicesSettings& Load(const std::filesystem::path& folder);
    /// The current world's settings: the defaults until Load or Use.
    static const ServicesSettings& Current();
    /// Makes `settings` the current world's settings.
    static void Use(const ServicesSettings& settings);

    static bool IsAdAppKey(std::string_view key);
    static bool IsAttributionApiKey(std::string_view key);
    static bool IsPushAppId(std::string_view id);
};

} // namespace game
