#pragma once

#include "content/data/DataResult.h"
#include "game/progression/Firetruck_SO.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace content {

/// The fire trucks of trucks.json in unlock (slot) order, with the truck shop's reward multipliers.
class TruckCatalogue {
public:
    static constexpr const char* kFileName = "trucks.json";

    /// Truck 0 is the starting truck.
    std::vector<std::shared_ptr<game::Firetruck_SO>> trucks;
    /// Reward multiplier per truck position ("Coin increase"); one entry per truck.
    std::vector<float> earningValues;
    /// Which of the procedural truck bodies each truck wears, per truck position.
    std::vector<int> models;

    /// Reads `folder`/trucks.json. `modelCount` is how many truck bodies exist to choose from.
    static DataResult<TruckCatalogue> Load(const std::filesystem::path& folder, int modelCount);
};

} // namespace content
