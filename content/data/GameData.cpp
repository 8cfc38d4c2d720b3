/*
 * Loads the catalogues one after another and assembles them only when all have succeeded. With two
 * broken files, the one loaded earlier gives the message.
 */
#include "content/data/GameData.h"

#include "content/models/TruckModel.h"

namespace content {

DataResult<GameData> GameData::Load(const std::filesystem::path& folder) {
    GameData data;
    DataResult<MissionCatalogue> missions = MissionCatalogue::Load(folder);
    if (!missions) {
        return DataResult<GameData>::Fail(std::move(missions.error));
    }
    DataResult<ClothingCatalogue> clothing = ClothingCatalogue::Load(folder);
    if (!clothing) {
        return DataResult<GameData>::Fail(std::move(clothing.error));
    }
    DataResult<TruckCatalogue> trucks = TruckCatalogue::Load(folder, TruckModel::kVariantCount);
    if (!trucks) {
        return DataResult<GameData>::Fail(std::move(trucks.error));
    }
    DataResult<TipCatalogue> tips = TipCatalogue::Load(folder);
    if (!tips) {
        return DataResult<GameData>::Fail(std::move(tips.error));
    }
    // Each optional is known to hold a value here because the failures returned above. A further
    // catalogue needs its own check before this block, since dereferencing an empty optional is
    // undefined.
    data.missions = std::move(*missions.value);
    data.clothing = std::move(*clothing.value);
    data.trucks = std::move(*trucks.value);
    data.tips = std::move(*tips.value);
    return DataResult<GameData>::Ok(std::move(data));
}

} // namespace content
