#pragma once

#include "engine/json/Json.h"

#include <tuple>

namespace game {

/// Saved ownership of one truck, identified by its slot position in the truck shop.
/// (purchased, equiped): (false, false) can be bought, (true, false) owned, (true, true) in use.
class FireTruckSaves {
public:
    FireTruckSaves() = default;
    FireTruckSaves(int _index, bool _purchased, bool _equiped)
        : index(_index), purchased(_purchased), equiped(_equiped) {}

    int index = 0;
    bool purchased = false;
    bool equiped = false;

    /// Stored keys, in this order.
    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("index", &FireTruckSaves::index),
                          engine::Field("purchased", &FireTruckSaves::purchased),
                          engine::Field("equiped", &FireTruckSaves::equiped)};
    }
};

} // namespace game
