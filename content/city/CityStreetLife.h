#pragma once

#include "content/city/CityLayout.h"

namespace engine {
class SceneObject;
}

namespace game {
class PersonsSpawner;
}

namespace content {

/// Fills the streets: signals at every crossing, car lanes with traffic on them, the traffic
/// package's pedestrians on the sidewalk rings (knocked down by vehicles), and the game's own
/// walkers' waypoint graph under "[WayPointRoot]" with the spawner that places them.
class CityStreetLife {
public:
    static constexpr const char* kWaypointRoot = "[WayPointRoot]";
    static constexpr const char* kTrafficCarTag = "TrafficCar";
    static constexpr int kCarsPerLane = 2;

    /// Signals, lanes and cars under `parent`.
    static void BuildTraffic(const CityLayout& layout, engine::SceneObject* parent);
    /// The package's pedestrians, one per sidewalk ring, under `parent`.
    static void BuildPedestrians(const CityLayout& layout, engine::SceneObject* parent);
    /// The waypoint graph (a chain round every ring, branching across the crossings to the next
    /// ring) and the spawner of the game's walkers, both under `parent`.
    static game::PersonsSpawner* BuildWalkers(const CityLayout& layout, engine::SceneObject* parent);
};

} // namespace content
