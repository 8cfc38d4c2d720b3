#pragma once

#include "engine/scene/Templates.h"

#include <cstdint>
#include <string>

namespace game {

/// One fire truck the player can buy, as the designers authored it. The statistics are shown in
/// the truck shop only; how the truck drives comes from the controller on its template.
class Firetruck_SO {
public:
    /// The truck's number; the shop goes by slot position instead.
    int index = 0;
    std::string title;
    /// Cost in gold.
    int price = 0;
    /// Top speed in miles per hour.
    int speed = 0;
    /// The complete truck: body, vehicle controller, hose, lights and siren.
    engine::Template truckTemplate;
    bool bought = false;
    /// Steering angle in degrees.
    std::uint8_t carSteernig = 0;
    /// Engine torque in newton-metres.
    std::int16_t Torque = 0;
    /// Engine power in horsepower.
    std::int16_t hp = 0;
};

} // namespace game
