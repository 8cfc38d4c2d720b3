#pragma once

#include "content/data/DataResult.h"

#include <filesystem>

namespace content {

/// Finds the folder of authored data files (content/data of the source tree, or a copy shipped
/// beside the game).
class DataFolder {
public:
    /// Environment variable that names the folder explicitly; it wins over every search.
    static constexpr const char* kEnvironmentVariable = "FF_CONTENT_DIR";

    /// In order: $FF_CONTENT_DIR; the folder the build names with FF_CONTENT_DATA_DIR; then
    /// "content/data" (or "data") beside the running program or the working directory, or beside any
    /// of their parents. A folder counts when it holds missions.json. The error lists where it looked.
    static DataResult<std::filesystem::path> Locate();
    /// The same search starting from `executableDir` and `workingDir` instead of the process's own.
    static DataResult<std::filesystem::path> Locate(const std::filesystem::path& executableDir,
                                                    const std::filesystem::path& workingDir);
};

} // namespace content
