#pragma once

#include "content/data/DataResult.h"
#include "engine/json/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

/// Reads one authored JSON file of the data folder.
class DataFile {
public:
    /// Largest authored file read, in bytes; the shipped ones are a few kilobytes.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    /// The parsed document of `folder`/`fileName`; a missing, unreadable, oversized or malformed
    /// file gives "<path>: <problem>".
    static DataResult<engine::Json> Read(const std::filesystem::path& folder, std::string_view fileName);

    /// "<path of the file>: `problem`", the one form every data error takes.
    static std::string Problem(const std::filesystem::path& folder, std::string_view fileName,
                               std::string_view problem);
};

} // namespace content
