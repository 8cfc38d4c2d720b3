#pragma once

#include "engine/math/Types.h"

namespace content {

struct MainMenuSceneParts;

/// The garage the main menu stands in: floor, walls, lights, the firefighter to walk around, the main
/// camera with the title view's camera paths and the roaming camera, the two shop corners' trigger
/// volumes and their floating markers, and the truck display spot.
class GarageBuilder {
public:
    /// Where the firefighter stands when the scene opens (centre of its mover).
    static constexpr engine::Vector3 kSpawn{0.0f, 0.9f, -4.0f};
    /// Centres of the two corners' trigger volumes and the truck display spot, on the floor.
    static constexpr engine::Vector3 kClothingCorner{-6.0f, 0.0f, 4.0f};
    static constexpr engine::Vector3 kTruckCorner{4.0f, 0.0f, 1.0f};
    static constexpr engine::Vector3 kDisplaySpot{7.5f, 0.0f, 6.5f};

    /// Builds the garage and fills `parts` with the firefighter, its movement, the cameras and the
    /// corners (the shops are added to the corners by their own builders).
    static void Build(MainMenuSceneParts& parts);
};

} // namespace content
