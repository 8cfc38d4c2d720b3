/*
 * Populates the city from a single coroutine: each pass waits, has FindWaypoint choose a node,
 * creates a random walker there and gives its navigator that node as the starting point.
 * FindWaypoint looks the player up afresh on each call, so the distance test follows the player's
 * movement.
 */
#include "game/city/PersonsSpawner.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Find.h"
#include "game/city/WaypointNavigator.h"
#include "game/truck/CarExtentions.h"

namespace game {

void PersonsSpawner::Start() {
    StartCoroutine(Spawn());
}

engine::Routine PersonsSpawner::Spawn() {
    for (int i = 0; i < personsCount; ++i) {
        co_await engine::WaitForSeconds(delay);
        Waypoint* waypoint = FindWaypoint();
        // A pass without a waypoint still uses up one of `personsCount`.
        if (!waypoint) {
            continue;
        }
        if (person.empty()) {
            engine::Log::Warning("PersonsSpawner on '{}' has no pedestrian templates", name());
            co_return;
        }
        const engine::Template& chosen =
            person[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(person.size())))];
        // The walker appears at the node's centre, whereas FindWaypoint measured a random point
        // across the walkway, so the two distances can differ by up to half the width.
        engine::SceneObject* walker =
            engine::Instantiate(chosen, waypoint->transform()->position(), engine::Quaternion(1, 0, 0, 0));
        engine::Ref<WaypointNavigator> navigator = walker->GetComponent<WaypointNavigator>();
        // WaypointNavigator::Start reads this to set the first destination, so it must be filled
        // in before the walker's first frame.
        navigator->currentWaypoint = waypoint;
        walker->transform()->SetParent(transform());
    }
}

Waypoint* PersonsSpawner::FindWaypoint() {
    player = CarExtentions::FindClosestPlayer(transform());
    const engine::Ref<engine::SceneObject> root = engine::Find::ByName("[WayPointRoot]");
    const engine::Transform& waypoints = *root->transform();
    const int count = waypoints.childCount();
    Waypoint* picked = nullptr;
    // Bounds the draws by the number of nodes, though the same node can come up twice and another
    // not at all.
    for (int tries = 0; tries < count;) {
        const engine::Ref<Waypoint> candidate =
            waypoints.GetChild(engine::Random::Range(0, count))->gameObject()->GetComponent<Waypoint>();
        const engine::Vector3 point = candidate->GetPosition();
        const engine::Vector3 playerPosition = player->position();
        const float distance =
            engine::VectorMath::Distance(engine::Vector3(point.x, 0.0f, point.z),
                                         engine::Vector3(playerPosition.x, 0.0f, playerPosition.z));
        // Stored before the distance test so that the last draw remains as the fallback.
        picked = candidate.Get();
        ++tries;
        if (distance >= distanceOffset) {
            break;
        }
    }
    return picked;
}

} // namespace game
