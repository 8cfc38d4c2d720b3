#pragma once

#include "content/data/DataResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

/// The HUD's tip texts of tips.json, in their authored order.
class TipCatalogue {
public:
    static constexpr const char* kFileName = "tips.json";

    std::vector<std::string> tips;

    /// Reads `folder`/tips.json: a non-empty list of non-empty texts.
    static DataResult<TipCatalogue> Load(const std::filesystem::path& folder);
};

} // namespace content
