#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Templates.h"
#include "game/city/Waypoint.h"

#include <vector>

namespace game {

/// Places the game's walkers one after another on random waypoints under "[WayPointRoot]" that lie
/// at least `distanceOffset` from the player, as children of the spawner.
class PersonsSpawner final : public engine::Component {
public:
    /// Walkers placed in all; removed walkers are not replaced.
    int personsCount = 10;
    /// Seconds before each placement.
    float delay = 1.0f;
    /// Walker templates, picked uniformly.
    std::vector<engine::Template> person;
    /// The player as found at the last placement.
    engine::Ref<engine::Transform> player;
    /// Minimum ground-plane distance of a spawn waypoint from the player, metres.
    float distanceOffset = 0.0f;

    void Start() override;

private:
    engine::Routine Spawn();
    /// A random waypoint far enough from the player, or the last one tried once every try fell
    /// near; nullptr when the root has no children.
    Waypoint* FindWaypoint();
};

} // namespace game
