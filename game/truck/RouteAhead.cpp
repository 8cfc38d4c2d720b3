#include "game/truck/RouteAhead.h"

#include "engine/core/SceneObject.h"
#include "engine/math/VectorMath.h"
#include "engine/render/MapView.h"
#include "game/missions/FiredObject.h"
#include "game/missions/QuestSystem.h"
#include "packages/minimap/Minimap.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

/// The point of segment a-b nearest to p over the ground, at the segment's own height.
engine::Vector3 NearestOnSegment(const engine::Vector3& a, const engine::Vector3& b,
                                 const engine::Vector3& p) {
    const engine::Vector3 along = Flat(b - a);
    const float length2 = along.x * along.x + along.z * along.z;
    if (length2 < 1e-8f) {
        return a;
    }
    const engine::Vector3 to = Flat(p - a);
    const float t = std::clamp((to.x * along.x + to.z * along.z) / length2, 0.0f, 1.0f);
    return engine::VectorMath::Lerp(a, b, t);
}

} // namespace

std::vector<engine::Vector3> RouteAhead::Remaining(const std::vector<engine::Vector3>& corners,
                                                   const engine::Vector3& from) {
    if (corners.size() < 2) {
        return {};
    }
    std::size_t bestSegment = 0;
    engine::Vector3 best = corners.front();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const engine::Vector3 onSegment = NearestOnSegment(corners[i], corners[i + 1], from);
        const float distance = engine::VectorMath::Distance(Flat(onSegment), Flat(from));
        // Ties go to the later segment: standing on a corner, the part behind is already passed.
        if (distance <= bestDistance) {
            bestDistance = distance;
            bestSegment = i;
            best = onSegment;
        }
    }
    std::vector<engine::Vector3> ahead{best};
    for (std::size_t i = bestSegment + 1; i < corners.size(); ++i) {
        // Standing on a corner, the corner itself is the start already.
        if (engine::VectorMath::Distance(corners[i], ahead.back()) > 1e-4f) {
            ahead.push_back(corners[i]);
        }
    }
    return ahead;
}

void RouteAhead::LateUpdate() {
    FiredObject* running = QuestSystem::RunningSite();
    engine::SceneObject* site = running ? running->gameObject() : nullptr;
    Pin(site);
    const CalculatePath* followed = route.Get();
    // A route outlives its mission until its next refresh; what is shown goes with the mission.
    const bool active = site && followed && followed->pathCreated && !followed->playerOnQuestPlace &&
                        followed->player &&
                        engine::VectorMath::Distance(Flat(followed->player->position()),
                                                     Flat(site->transform()->position())) > arrivedWithin;
    Show(active ? Remaining(followed->path.corners(), followed->player->position())
                : std::vector<engine::Vector3>{});
}

void RouteAhead::OnDisable() {
    Pin(nullptr);
    Show({});
}

void RouteAhead::Pin(engine::SceneObject* site) {
    if (pinned_.Get() == site && (site == nullptr || pinId_ != 0)) {
        return;
    }
    minimap::Minimap* map = minimap.Get();
    if (map && pinId_ != 0) {
        map->RemoveMarker(pinId_);
    }
    pinId_ = 0;
    pinned_ = site;
    if (map && site) {
        pinId_ = map->AddMarker(*site, pinColor, engine::MapView::MarkerShape::Dot, pinSize, true);
    }
    if (map) {
        // The map may have placed its markers already this frame.
        map->Refresh();
    }
}

void RouteAhead::Show(const std::vector<engine::Vector3>& ahead) {
    if (engine::LineRenderer* line = ribbon.Get()) {
        std::vector<engine::Vector3> lifted = ahead;
        for (engine::Vector3& point : lifted) {
            point.y += lift;
        }
        line->SetPositions(std::move(lifted));
    }
    if (minimap::Minimap* map = minimap.Get()) {
        map->route = ahead;
    }
}

} // namespace game
