#pragma once

#include "content/scenes/PlayerRig.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace game {
class CalculatePath;
class FiredObject;
} // namespace game

namespace content {

class GameContent;

/// What the built city hands out, for tests and the autoplay player.
struct CitySceneParts {
    PlayerRigParts player;
    /// One site per mission of the catalogue, in mission order.
    std::vector<engine::Ref<game::FiredObject>> sites;
    /// Where the mission start spawns the truck.
    engine::Ref<engine::SceneObject> spawnPlace;
    /// Draws the mission route over the navigation mesh.
    engine::Ref<game::CalculatePath> route;
    /// The navigation mesh the route runs on was built.
    bool navMeshReady = false;
};

/// Build index 4, the open world: the whole city (streets, traffic, walkers, props, the fire station
/// with "Spawn Place", the navigation mesh) with a burning site for every mission, the firefighter by
/// the fire station, the route drawer and the HUD. The Inventory dresses the player, starts the chosen
/// mission and spawns the truck at "Spawn Place" on the first physics step.
class CityScene {
public:
    static constexpr const char* kName = "City";

    static CitySceneParts Build(const GameContent& content);
};

} // namespace content
