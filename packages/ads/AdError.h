#pragma once

#include <string>

namespace ads {

/// Why a video could not be shown.
struct AdError {
    enum Code : int { NotInitialized = 1, NoFill = 2, AlreadyShowing = 3 };

    int code = NoFill;
    std::string description;

    const std::string& getDescription() const { return description; }
};

} // namespace ads
