#pragma once

#include "engine/json/Json.h"
#include "game/progression/ClothSaves.h"
#include "game/progression/FireTruckSaves.h"

#include <tuple>
#include <vector>

namespace game {

/// Everything that survives a restart: currencies, level, experience and what is owned and in use.
/// Stored as compact JSON with the keys in field order.
class SaveData {
public:
    SaveData() = default;
    /// Both lists start empty; a new player is (0, 0, 0, 1, 0).
    SaveData(int _silver, int _gold, int _reputation, int _lvl, int _experience)
        : silver(_silver), gold(_gold), reputation(_reputation), lvl(_lvl), experience(_experience) {}

    int silver = 0;
    /// The money spent in both shops and earned from missions.
    int gold = 0;
    int reputation = 0;
    int lvl = 1;
    /// Experience towards the next level.
    int experience = 0;
    /// One entry per truck ever saved; the first entry with an index wins.
    std::vector<FireTruckSaves> fireTruckSaves;
    /// One entry per clothing slot ever saved; the first entry with an (index, cloth) pair wins.
    std::vector<ClothSaves> clothSaves;

    /// Stored keys, in this order.
    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("silver", &SaveData::silver),
                          engine::Field("gold", &SaveData::gold),
                          engine::Field("reputation", &SaveData::reputation),
                          engine::Field("lvl", &SaveData::lvl),
                          engine::Field("experience", &SaveData::experience),
                          engine::Field("fireTruckSaves", &SaveData::fireTruckSaves),
                          engine::Field("clothSaves", &SaveData::clothSaves)};
    }
};

} // namespace game
