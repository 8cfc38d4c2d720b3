/*
 * Turns JSON text into a ServicesSettings value and keeps one such value per world. Load reads the
 * file, Parse starts from the defaults and lets small readers overwrite single fields, and Use
 * copies the result into the current world's holder, where Current finds it. The readers share one
 * rule: a missing or unsuitable value leaves its target as it was, so one bad entry does not cost
 * the others. They differ in whether they log it.
 */
#include "game/services/ServicesSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "packages/ads/AdMediation.h"
#include "packages/attribution/Attribution.h"
#include "packages/push/PushNotifications.h"

#include <fstream>
#include <sstream>

namespace game {
namespace {

/// Holds the settings of one world, so every test world starts from the defaults.
class ServicesSettingsHolder : public engine::WorldService {
public:
    explicit ServicesSettingsHolder(engine::World&) {}
    ServicesSettings settings;
};

// Returns null both for a non-object and for an absent key, so callers need one test. The pointer
// leads into the parsed document and is valid only while that document lives.
const engine::Json* Member(const engine::Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A section of the wrong type, such as "ads": 5, counts as absent, and its fields keep their
// defaults without a log line.
const engine::Json* Section(const engine::Json& root, const char* section) {
    const engine::Json* found = Member(root, section);
    return found && found->is_object() ? found : nullptr;
}

/// Takes a key only when it is a string of the right form; otherwise one line names the setting and
/// the form expected, never the value.
void ReadKey(const engine::Json* section, const char* sectionName, const char* key, const char* form,
             bool (*valid)(std::string_view), std::string& target) {
    // An absent section or key is normal and stays silent; only a value that is present but
    // unusable is logged below.
    const engine::Json* value = section ? Member(*section, key) : nullptr;
    if (!value) {
        return;
    }
    // The type test must come first, because get_ref may only be asked for a string when the value
    // holds one.
    if (value->is_string() && valid(value->get_ref<const std::string&>())) {
        target = value->get<std::string>();
        return;
    }
    engine::Log::Error("Services settings: {}.{} is not {}; the key was refused and the service starts "
                       "without one",
                       sectionName, key, form);
}

// Absent and wrongly typed values are both skipped silently: "true" in quotes is a string, so the
// target keeps its value.
void ReadBool(const engine::Json* section, const char* key, bool& target) {
    if (const engine::Json* value = section ? Member(*section, key) : nullptr; value && value->is_boolean()) {
        target = value->get<bool>();
    }
}

void ReadString(const engine::Json* section, const char* key, std::string& target) {
    if (const engine::Json* value = section ? Member(*section, key) : nullptr; value && value->is_string()) {
        target = value->get<std::string>();
    }
}

void ReadAds(const engine::Json* section, ads::AdSettings& target) {
    ReadBool(section, "available", target.available);
    if (const engine::Json* value = section ? Member(*section, "videoSeconds") : nullptr;
        value && value->is_number()) {
        const float seconds = value->get<float>();
        // Zero is accepted. A value of -5 is refused, and the warning prints the number still held
        // in the target.
        if (seconds >= 0.0f) {
            target.videoSeconds = seconds;
        } else {
            engine::Log::Warning("Services settings: ads.videoSeconds must not be negative; {} s is used",
                                 target.videoSeconds);
        }
    }
    // Stays empty when the setting is absent or not a string, which the last branch uses to warn
    // only about unknown words.
    std::string outcome;
    ReadString(section, "headlessOutcome", outcome);
    if (outcome == "watch") {
        target.headlessOutcome = ads::HeadlessOutcome::Watch;
    } else if (outcome == "closeEarly") {
        target.headlessOutcome = ads::HeadlessOutcome::CloseEarly;
    } else if (outcome == "unavailable") {
        target.headlessOutcome = ads::HeadlessOutcome::Unavailable;
    } else if (!outcome.empty()) {
        engine::Log::Warning("Services settings: ads.headlessOutcome \"{}\" is not watch, closeEarly or "
                             "unavailable; watch is used",
                             outcome);
    }
}

void ReadRoomServer(const engine::Json* section, ServicesSettings& target) {
    std::string host;
    ReadString(section, "host", host);
    // An empty host in the file counts as not given, so the default address stays.
    if (!host.empty()) {
        target.roomServerHost = host;
    }
    if (const engine::Json* value = section ? Member(*section, "port") : nullptr; value) {
        // The integer test guards the conversions after it and also refuses 5055.0 and "5055". The
        // range is checked as long long before narrowing: 4294972351 would wrap to 5055 in 32
        // bits, but here it is seen whole and refused.
        if (value->is_number_integer() && value->get<long long>() >= 1 && value->get<long long>() <= 65535) {
            target.roomServerPort = value->get<int>();
        } else {
            engine::Log::Warning("Services settings: roomServer.port must be a whole number from 1 to "
                                 "65535; {} is used",
                                 target.roomServerPort);
        }
    }
}

} // namespace

// The three checks defer to the service packages, so the settings accept exactly the forms the
// packages do. ReadKey takes them as plain function pointers, which is why they must stay static.
bool ServicesSettings::IsAdAppKey(std::string_view key) {
    return ads::AdMediation::IsValidAppKey(key);
}

bool ServicesSettings::IsAttributionApiKey(std::string_view key) {
    return attribution::Attribution::IsValidApiKey(key);
}

bool ServicesSettings::IsPushAppId(std::string_view id) {
    return push::PushNotifications::IsValidAppId(id);
}

ServicesSettings ServicesSettings::Parse(std::string_view text) {
    ServicesSettings settings;
    const engine::JsonResult parsed = engine::Parse(text);
    // The parser's message may quote the text around the fault, which can be a key: say only that.
    if (!parsed || !parsed.value->is_object()) {
        engine::Log::Error("Services settings are not a valid JSON object; the defaults are used");
        return settings;
    }
    // The section pointers below point into this document, so parsed must outlive the last reader;
    // the strings are copied into settings.
    const engine::Json& root = *parsed.value;
    const engine::Json* adsSection = Section(root, "ads");
    ReadKey(adsSection, "ads", "appKey", "8 lower-case hexadecimal digits", &IsAdAppKey, settings.adAppKey);
    ReadAds(adsSection, settings.ads);
    ReadKey(Section(root, "attribution"), "attribution", "apiKey", "32 upper-case letters and digits",
            &IsAttributionApiKey, settings.attributionApiKey);
    const engine::Json* push = Section(root, "push");
    ReadKey(push, "push", "appId", "a GUID (8-4-4-4-12 hexadecimal digits)", &IsPushAppId,
            settings.pushAppId);
    ReadBool(push, "permissionGranted", settings.pushPermissionGranted);
    ReadString(Section(root, "store"), "address", settings.storeAddress);
    ReadRoomServer(Section(root, "roomServer"), settings);
    return settings;
}

ServicesSettings ServicesSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("Services settings file {} was not found; the defaults are used", file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file opens normally but yields empty text, which is not valid JSON, so Parse logs
    // an error and returns the defaults.
    return Parse(text.str());
}

const ServicesSettings& ServicesSettings::Load(const std::filesystem::path& folder) {
    // A failed read also goes through Use, so loading a missing file replaces earlier settings
    // with the defaults.
    Use(LoadFile(folder / kFileName));
    return Current();
}

const ServicesSettings& ServicesSettings::Current() {
    // The reference belongs to the current world's holder. Use assigns to that same object, so a
    // caller that must keep the old values needs a copy.
    return engine::World::Current().Service<ServicesSettingsHolder>().settings;
}

void ServicesSettings::Use(const ServicesSettings& settings) {
    engine::World::Current().Service<ServicesSettingsHolder>().settings = settings;
}

} // namespace game
