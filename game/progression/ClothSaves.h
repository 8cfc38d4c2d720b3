#pragma once

#include "engine/json/Json.h"

#include <tuple>

namespace game {

/// Saved ownership of one clothing slot, identified by (index, cloth). The flags read as for
/// FireTruckSaves.
class ClothSaves {
public:
    ClothSaves() = default;
    ClothSaves(int _index, int _cloth, bool _purchased, bool _equiped)
        : index(_index), purchased(_purchased), equiped(_equiped), cloth(_cloth) {}

    /// The slot's position within its category.
    int index = 0;
    bool purchased = false;
    bool equiped = false;
    /// The category, as the number of CharacterPart_SO::Cloth.
    int cloth = 0;

    /// Stored keys, in this order.
    static constexpr auto JsonFields() {
        return std::tuple{
            engine::Field("index", &ClothSaves::index), engine::Field("purchased", &ClothSaves::purchased),
            engine::Field("equiped", &ClothSaves::equiped), engine::Field("cloth", &ClothSaves::cloth)};
    }
};

} // namespace game
