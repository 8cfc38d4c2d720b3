#pragma once

#include "content/data/DataResult.h"
#include "game/missions/Quest.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace content {

/// The missions of missions.json as the game's shared mission records, in mission-number order.
class MissionCatalogue {
public:
    static constexpr const char* kFileName = "missions.json";
    /// Site names carry the number in two characters, so no mission can go past 99.
    static constexpr int kMaxMissions = 99;

    /// Entry k - 1 is mission k.
    std::vector<std::shared_ptr<game::Quest>> quests;

    /// Reads `folder`/missions.json; the records come back fresh, so run-time state never leaks
    /// between loads.
    static DataResult<MissionCatalogue> Load(const std::filesystem::path& folder);
};

} // namespace content
