/*
 * Feeds a PersonController one waypoint after another. Update polls the controller's arrival flag,
 * asks ChooseNext for a node and passes on a random point across it; an accepted destination
 * lowers the flag until the next arrival.
 */
#include "game/city/WaypointNavigator.h"

#include "engine/math/Random.h"

namespace game {

void WaypointNavigator::Awake() {
    direction = engine::Random::Range(0, 2);
    controller = GetComponent<PersonController>();
}

void WaypointNavigator::Start() {
    controller->SetDestination(currentWaypoint->GetPosition());
}

Waypoint* WaypointNavigator::ChooseNext() {
    const Waypoint& current = *currentWaypoint;
    // Branches are drawn before the chain is considered. `direction` is kept, so the walker
    // continues the same way along the branch's links.
    if (!current.branches.empty() && engine::Random::Value() <= current.branchRatio) {
        const int pick = engine::Random::Range(0, static_cast<int>(current.branches.size()));
        return current.branches[static_cast<std::size_t>(pick)].Get();
    }
    if (direction == 0) {
        if (Waypoint* next = current.nextWaypoint.Get()) {
            return next;
        }
        // Remembers the turn, so later arrivals keep walking back instead of trying the end again.
        direction = 1;
        return current.previousWaypont.Get();
    }
    if (Waypoint* previous = current.previousWaypont.Get()) {
        return previous;
    }
    direction = 0;
    return current.nextWaypoint.Get();
}

void WaypointNavigator::Update() {
    if (!controller->reachedDestination) {
        return;
    }
    // A lone node leaves the walker standing where it arrived rather than losing its waypoint.
    if (Waypoint* next = ChooseNext()) {
        currentWaypoint = next;
        controller->SetDestination(currentWaypoint->GetPosition());
    }
}

} // namespace game
