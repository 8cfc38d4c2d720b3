/*
 * Keeps a line on the navigation mesh between two transforms. CreatePath stores both ends,
 * computes the corners and draws them; Update then starts one refresh routine at a time, and that
 * routine calls CreatePath again or ends the route. The flags pathCreated, playerOnQuestPlace and
 * updateRunning together decide whether another refresh may start.
 */
#include "game/truck/CalculatePath.h"
#include "game/core/DevShortcuts.h"

#include "engine/math/VectorMath.h"
#include "engine/nav/NavMesh.h"
#include "game/missions/QuestSystem.h"

#include <utility>

namespace game {

namespace {
constexpr float kFireStationRange = 25.0f;
} // namespace

void CalculatePath::Start() {
    path = engine::NavMeshPath();
    updateWait_ = updateSpeed;
    // This flag is static and outlives the component, so a value left by an earlier one would keep
    // the station button hidden.
    inCar = false;
}

void CalculatePath::CreatePath(engine::Ref<engine::Transform> newPlayer,
                               engine::Ref<engine::Transform> newTarget) {
    // The ends are stored first because CalculatePathToTarget reads the members. Taking them by
    // value lets Update and UpdatePath pass those same members in.
    player = std::move(newPlayer);
    target = std::move(newTarget);
    CalculatePathToTarget();
    RenderPath();
    pathCreated = true;
    playerOnQuestPlace = false;
}

void CalculatePath::CalculatePathToTarget() {
    RemovePath();
    engine::NavMesh::CalculatePath(player->position(), target->position(), engine::NavMesh::AllAreas, path);
}

void CalculatePath::RenderPath() {
    const std::vector<engine::Vector3>& corners = path.corners();
    pathRenderer->SetPositionCount(static_cast<int>(corners.size()));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        pathRenderer->SetPosition(static_cast<int>(i), transform()->InverseTransformPoint(corners[i]));
    }
}

void CalculatePath::RemovePath() {
    path.ClearCorners();
    pathRenderer->SetPositionCount(0);
}

void CalculatePath::Update() {
    if (!player || !target) {
        return;
    }
    if (pathCreated && !playerOnQuestPlace && !updateRunning) {
        update_ = StartCoroutine(UpdatePath());
    }
    if (DevShortcuts::KeyDown(engine::KeyCode::L)) {
        CreatePath(player, target);
    }
    const float fromStation = engine::VectorMath::Distance(player->position(), fireStationPosition);
    fireHouseButton->gameObject()->SetActive(fromStation > kFireStationRange && !inCar);
}

engine::Routine CalculatePath::UpdatePath() {
    updateRunning = true;
    const bool missionRunning = QuestSystem::Instance()->currentQuest != nullptr;
    // With the limit at 2, a distance of 2.1 during a mission refreshes the route, while exactly
    // 2.0 counts as arrived. Having no current quest ends the route in the same way, and only
    // another CreatePath starts it again.
    if (engine::VectorMath::Distance(target->position(), player->position()) > maxDistanceToWaypoint &&
        missionRunning) {
        // Probe first: when the query fails the old line stays up until the next refresh.
        engine::NavMeshPath probe;
        if (engine::NavMesh::CalculatePath(player->position(), target->position(), engine::NavMesh::AllAreas,
                                           probe)) {
            CreatePath(player, target);
        }
    } else {
        RemovePath();
        playerOnQuestPlace = true;
        pathCreated = false;
    }
    co_await engine::WaitForSeconds(updateWait_);
    updateRunning = false;
}

void CalculatePath::OnDisable() {
    // Routines end with the object; a refresh that never finishes must not block the next ones.
    if (update_) {
        StopCoroutine(update_);
        update_ = {};
    }
    updateRunning = false;
}

} // namespace game
