#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/LineRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"

namespace game {

/// Draws the route over the navigation mesh from the firefighter to the mission site, refreshes it
/// every `updateSpeed` seconds until the firefighter arrives, and shows the fire-station button while
/// the firefighter is on foot far from the station.
class CalculatePath : public Singleton<CalculatePath> {
public:
    /// Where the fire station stands.
    engine::Vector3 fireStationPosition{0.0f};
    /// Shown while the firefighter is on foot more than 25 m from the station.
    engine::Ref<engine::Button> fireHouseButton;
    /// Metres from the site at which the firefighter has arrived.
    float maxDistanceToWaypoint = 2.0f;
    /// Seconds between route refreshes.
    float updateSpeed = 10.0f;
    /// Draws the route, its points in this object's space.
    engine::Ref<engine::LineRenderer> pathRenderer;
    /// Corners of the current route.
    engine::NavMeshPath path;
    /// A refresh routine is running.
    bool updateRunning = false;
    /// A route is active.
    bool pathCreated = false;
    /// The firefighter.
    engine::Ref<engine::Transform> player;
    /// The mission site.
    engine::Ref<engine::Transform> target;
    /// The firefighter has reached the site.
    bool playerOnQuestPlace = false;
    /// The firefighter is in a truck or asked to get in.
    static inline bool inCar = false;

    /// Starts a route from `player` to `target` and draws it.
    void CreatePath(engine::Ref<engine::Transform> player, engine::Ref<engine::Transform> target);
    /// Refreshes the route, or removes it once the firefighter arrived or no mission runs; then waits.
    engine::Routine UpdatePath();
    /// Drops the route and computes a new one; a failed query leaves it empty.
    void CalculatePathToTarget();
    /// Puts the route's corners into the line.
    void RenderPath();
    /// Empties the route and the line.
    void RemovePath();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// The wait between refreshes, taken from `updateSpeed` before the first frame.
    float updateWait_ = 10.0f;
    engine::RoutineHandle update_;
};

} // namespace game
