#pragma once

#include "content/data/ClothingCatalogue.h"
#include "content/data/DataResult.h"
#include "content/data/MissionCatalogue.h"
#include "content/data/TipCatalogue.h"
#include "content/data/TruckCatalogue.h"

#include <filesystem>

namespace content {

/// Every authored file the game needs before its first scene: missions, clothing, trucks and tips.
class GameData {
public:
    MissionCatalogue missions;
    ClothingCatalogue clothing;
    TruckCatalogue trucks;
    TipCatalogue tips;

    /// Loads every file of `folder`; the first broken or missing one gives the error, so start-up can
    /// stop with that one message.
    static DataResult<GameData> Load(const std::filesystem::path& folder);
};

} // namespace content
