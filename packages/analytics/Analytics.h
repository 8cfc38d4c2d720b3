#pragma once

#include <filesystem>
#include <string>

namespace analytics {

/// Where a progression event stands.
enum class ProgressionStatus { Start, Complete, Fail };

/// The analytics service as the game sees it: progression events appended as one JSON object a line
/// ({"status","name","time"}) to analytics.jsonl in the data folder of the persistent store. A world
/// whose store lives in memory has no data folder; its events are only logged.
class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Starts the service; events sent before it are written all the same.
    static void Initialize();
    /// True once Initialize ran in this process.
    static bool IsInitialized();
    /// Appends one event; `time` is the current world's unscaled time in seconds, to the millisecond
    /// (0 without a world).
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progressionName);
    /// The file events go to: analytics.jsonl beside the current world's store file; empty when the
    /// store is in memory or there is no world.
    static std::filesystem::path EventFile();
    /// "start", "complete" or "fail", as written in the file.
    static const char* StatusName(ProgressionStatus status);
};

} // namespace analytics
