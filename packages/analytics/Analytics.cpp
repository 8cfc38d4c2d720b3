/*
 * Turns each progression event into one compact JSON line, logs it when no store file exists, and
 * otherwise appends it beside that file. The path is worked out afresh for every event, so output
 * follows the current world.
 */
#include "packages/analytics/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"

#include <cmath>
#include <fstream>

namespace analytics {
namespace {

bool initialized = false;

} // namespace

void Analytics::Initialize() {
    initialized = true;
    engine::Log::Debug("Analytics initialized");
}

bool Analytics::IsInitialized() {
    return initialized;
}

const char* Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "start";
}

std::filesystem::path Analytics::EventFile() {
    if (!engine::World::HasCurrent()) {
        return {};
    }
    const std::filesystem::path& store = engine::World::Current().store().FilePath();
    if (store.empty()) {
        return {};
    }
    return store.parent_path() / kFileName;
}

void Analytics::AddProgressionEvent(ProgressionStatus status, const std::string& progressionName) {
    engine::Json event = engine::Json::object();
    event["status"] = StatusName(status);
    event["name"] = progressionName;
    // Milliseconds are as fine as a progression report needs, and keep the lines short.
    const double seconds = engine::World::HasCurrent() ? engine::World::Current().clock().unscaledTime : 0.0;
    // For example, 12.34567 s becomes 12345.67, rounds to 12346 and is stored as 12.346.
    event["time"] = std::round(seconds * 1000.0) / 1000.0;
    const std::string line = engine::ToCompactText(event);

    const std::filesystem::path file = EventFile();
    if (file.empty()) {
        engine::Log::Debug("Analytics event {} (no data folder, not stored)", line);
        return;
    }
    // Append mode keeps earlier events, and binary mode keeps the line ending a bare newline on
    // every platform.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Forces buffered text out before the test below; otherwise a failed write could go unnoticed
    // until the stream closes.
    out.flush();
    if (!out) {
        engine::Log::Warning("Analytics could not append to {}", file.string());
    }
}

} // namespace analytics
