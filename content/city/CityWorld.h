#pragma once

#include "content/city/CityLayout.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Light;
} // namespace engine

namespace Cindral {
class FlameEngine;
}

namespace game {
class FiredObject;
class PersonsSpawner;
} // namespace game

namespace content {

class GameData;

/// What the scene assembly wires the player, truck and HUD to.
struct CityHandles {
    CityLayout layout;
    engine::Ref<engine::SceneObject> root;
    /// "Spawn Place" in front of the fire station, facing the street.
    engine::Ref<engine::Transform> spawnPlace;
    /// Where the route's fire-station button measures from.
    engine::Vector3 fireStationPosition{0.0f};
    /// One site per mission the city could place, in mission-number order.
    std::vector<engine::Ref<game::FiredObject>> sites;
    /// Tagged "FireIconParent"; burnable objects put their icons here.
    engine::Ref<engine::SceneObject> fireIconParent;
    engine::Ref<game::PersonsSpawner> personsSpawner;
    engine::Ref<engine::Light> sun;
    /// Tagged "MainCamera"; the assembly replaces it with the player's camera rig.
    engine::Ref<engine::Camera> camera;
    /// The navigation mesh over streets, sidewalks, parks and yards was built.
    bool navMeshReady = false;
};

/// Builds the open-world city into the current scene from a seed and the authored missions, under
/// the scene's fire settings `flames` (still asleep while the scene is built): the city hangs its
/// fire-trigger parent and terrain fire under them so painted trees catch fire too.
class CityWorld {
public:
    /// Name of the city's root object.
    static constexpr const char* kRootName = "City";
    /// The city of every run, so the mission map and the streets agree.
    static constexpr std::uint32_t kSeed = 20240611u;

    static CityHandles Build(std::uint32_t seed, const GameData& data, Cindral::FlameEngine& flames);
    /// The site requests of the authored missions.
    static std::vector<CityLayout::SiteRequest> Requests(const GameData& data);
    /// The plan `Build` builds for `seed` and the authored missions.
    static CityLayout Plan(std::uint32_t seed, const GameData& data);
};

} // namespace content
