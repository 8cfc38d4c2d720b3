/*
 * Searches for the data folder by testing candidates for the missions file, from the most explicit
 * source to the least. The overload without arguments works out the two starting folders, and the
 * other does the search, with Upwards supplying the parents to try.
 */
#include "content/data/DataFolder.h"

#include "content/data/MissionCatalogue.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace content {

namespace {

bool HoldsData(const std::filesystem::path& folder) {
    std::error_code code;
    return !folder.empty() && std::filesystem::is_regular_file(folder / MissionCatalogue::kFileName, code);
}

/// `start` and each of its parents, nearest first.
std::vector<std::filesystem::path> Upwards(const std::filesystem::path& start) {
    std::vector<std::filesystem::path> folders;
    if (start.empty()) {
        return folders;
    }
    std::error_code code;
    // Resolving links and ".." first makes the parents real folders; if that fails, the path is
    // walked as given.
    std::filesystem::path folder = std::filesystem::weakly_canonical(start, code);
    if (code) {
        folder = start;
    }
    while (true) {
        folders.push_back(folder);
        // A root is its own parent and a relative path runs out of parents, so both end the loop.
        // "/opt/game" gives "/opt/game", "/opt" and "/".
        if (!folder.has_parent_path() || folder.parent_path() == folder) {
            break;
        }
        folder = folder.parent_path();
    }
    return folders;
}

} // namespace

DataResult<std::filesystem::path> DataFolder::Locate() {
    std::error_code code;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
    // This call resets `code`, so the test below concerns the working directory alone. A failed
    // link read leaves an empty path, for which Upwards returns no folders.
    std::filesystem::path workingDir = std::filesystem::current_path(code);
    return Locate(executable.parent_path(), code ? std::filesystem::path() : workingDir);
}

DataResult<std::filesystem::path> DataFolder::Locate(const std::filesystem::path& executableDir,
                                                     const std::filesystem::path& workingDir) {
    // An empty variable counts as unset. A named folder without the missions file ends in an error
    // and does not fall back to the search.
    if (const char* named = std::getenv(kEnvironmentVariable); named && *named) {
        if (HoldsData(named)) {
            return DataResult<std::filesystem::path>::Ok(named);
        }
        return DataResult<std::filesystem::path>::Fail(std::string(kEnvironmentVariable) + " names \"" +
                                                       named + "\", which holds no " +
                                                       MissionCatalogue::kFileName);
    }
#ifdef FF_CONTENT_DATA_DIR
    if (HoldsData(FF_CONTENT_DATA_DIR)) {
        return DataResult<std::filesystem::path>::Ok(FF_CONTENT_DATA_DIR);
    }
#endif
    // The program's whole chain of parents is tried before the working directory, and at each
    // level "content/data" comes before "data".
    for (const std::filesystem::path& start : {executableDir, workingDir}) {
        for (const std::filesystem::path& folder : Upwards(start)) {
            for (const std::filesystem::path& candidate : {folder / "content" / "data", folder / "data"}) {
                if (HoldsData(candidate)) {
                    return DataResult<std::filesystem::path>::Ok(candidate);
                }
            }
        }
    }
    return DataResult<std::filesystem::path>::Fail(
        "no content data folder found: looked for content/data/" + std::string(MissionCatalogue::kFileName) +
        " beside \"" + executableDir.string() + "\", \"" + workingDir.string() +
        "\" and their parents; set " + kEnvironmentVariable + " to the folder");
}

} // namespace content
