#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/city/PersonController.h"
#include "game/city/Waypoint.h"

namespace game {

/// Chooses a walker's next waypoint whenever it arrives: sometimes a branch, else the next node
/// in its direction, turning round at the end of a chain.
class WaypointNavigator final : public engine::Component {
public:
    /// The walker's own controller, taken at creation.
    engine::Ref<PersonController> controller;
    /// 0 walks along nextWaypoint, 1 along previousWaypont; random at creation.
    int direction = 0;
    /// Set by whoever places the walker, before its first frame.
    engine::Ref<Waypoint> currentWaypoint;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The waypoint after the current one; empty only at a node with no neighbour at all.
    Waypoint* ChooseNext();
};

} // namespace game
