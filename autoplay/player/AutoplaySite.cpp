#include "autoplay/player/AutoplaySite.h"

#include "autoplay/player/AutoplaySteering.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace content {

namespace {

using engine::Ref;
using engine::Vector3;

/// Looking for what stops him: the sweep's radius and height above his feet, metres.
constexpr float kBlockerRadius_m = 0.35f;
constexpr float kBlockerHeight_m = 0.9f;
/// Where he stands to spray: this far out from the burning box (the nearer first), on a spot with
/// this much room for him, in so many directions round it, metres.
constexpr std::array<float, 2> kStandOffs_m{2.5f, 4.0f};
constexpr float kStandRoom_m = 0.5f;
constexpr int kStandDirections = 16;
/// What a spot's walk costs beyond its length, metres: a slanting line to the fire, and a walk
/// straight through flames (which he only takes when nothing else will do).
constexpr float kSlantCost_m = 3.0f;
constexpr float kFlamesCost_m = 1000.0f;
/// Room he keeps from a burning box on the way to his spot, metres.
constexpr float kFireRoom_m = 0.6f;
/// Room kept round the jet's line on a spot's check, for the sway of his arms and where he ends up
/// standing near the spot, metres.
constexpr float kLineRoom_m = 0.25f;
/// Metres inside a burnable box's top or bottom the jet is aimed at.
constexpr float kBoxMargin_m = 0.4f;

bool InCity() {
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    return scene && scene->buildIndex() == game::GameManager::OPEN_WORLD;
}

/// The solid colliders the built-in player steers clear of: everything but triggers, the firefighter
/// himself and what the game keeps out of physics queries.
constexpr int kSolidMask = engine::Physics::DefaultRaycastLayers & ~(1 << FirefighterTemplate::kPlayerLayer);

/// The box round all of `fire`'s burnable volumes; nothing when it has none.
std::optional<engine::Bounds> BurnableBox(const Cindral::FlammableObject& fire) {
    std::optional<engine::Bounds> box;
    for (const Ref<engine::BoxCollider>& collider : fire.flammableColliders) {
        if (collider) {
            if (box) {
                box->Encapsulate(collider->bounds());
            } else {
                box = collider->bounds();
            }
        }
    }
    return box;
}

/// Where the burning boxes of the running site stand, grown by the room he keeps from flames.
std::vector<engine::Bounds> BurningBoxes() {
    std::vector<engine::Bounds> boxes;
    for (const Cindral::FlammableObject* burning : AutoplaySite::Burning()) {
        for (const Ref<engine::BoxCollider>& collider : burning->flammableColliders) {
            if (collider) {
                boxes.push_back(collider->bounds());
                boxes.back().Expand(2.0f * kFireRoom_m);
            }
        }
    }
    return boxes;
}

} // namespace

Ref<game::FiredObject> AutoplaySite::Running() {
    const game::QuestSystem& quests = *game::QuestSystem::Instance();
    return quests.currentQuest && quests.currentQuest->firedObject ? quests.currentQuest->firedObject
                                                                   : quests.tempFiredObject;
}

std::vector<Cindral::FlammableObject*> AutoplaySite::Burning() {
    std::vector<Cindral::FlammableObject*> burning;
    const auto add = [&burning](Cindral::FlammableObject* fire) {
        if (fire && fire->onFire && !fire->extinguished) {
            burning.push_back(fire);
        }
    };
    if (InCity()) {
        const Ref<game::FiredObject> site = Running();
        if (site) {
            for (Cindral::FlammableObject* fire : site->GetComponentsInChildren<Cindral::FlammableObject>()) {
                add(fire);
            }
        }
    } else {
        for (Cindral::FlammableObject* fire : engine::Find::ObjectsOfType<Cindral::FlammableObject>()) {
            add(fire);
        }
    }
    return burning;
}

Vector3 AutoplaySite::Position() {
    const Ref<game::FiredObject> site = Running();
    return site ? site->transform()->position() : Vector3(0.0f);
}

Vector3 AutoplaySite::AimPoint(const Cindral::FlammableObject& fire, float height) {
    const std::optional<engine::Bounds> boxes = BurnableBox(fire);
    if (!boxes) {
        return fire.transform()->position();
    }
    Vector3 point = boxes->center;
    const float margin = std::min(kBoxMargin_m, boxes->extents.y);
    point.y = std::clamp(height, boxes->min().y + margin, boxes->max().y - margin);
    return point;
}

std::optional<Vector3> AutoplaySite::StandPoint(const Cindral::FlammableObject& fire, Vector3 from,
                                                float nozzleBelow, float jetRadius,
                                                const std::vector<Vector3>& tried) {
    const Vector3 aim = AimPoint(fire, from.y - nozzleBelow);
    const engine::Bounds box = BurnableBox(fire).value_or(engine::Bounds(aim, Vector3(0.0f)));
    const std::vector<engine::Bounds> flames = BurningBoxes();
    const auto flat = [](Vector3 a, Vector3 b) { return AutoplaySteering::FlatDistance(a, b); };
    std::optional<Vector3> best;
    float bestCost = 0.0f;
    for (const float standOff : kStandOffs_m) {
        for (int direction = 0; direction < kStandDirections; ++direction) {
            const float angle = 2.0f * engine::Mathf::Pi * static_cast<float>(direction) / kStandDirections;
            const Vector3 along(std::cos(angle), 0.0f, std::sin(angle));
            // Out of the box along `along`, then the stand-off beyond its edge.
            const float toEdge =
                std::min(std::abs(along.x) > 1e-4f ? box.extents.x / std::abs(along.x) : 1e9f,
                         std::abs(along.z) > 1e-4f ? box.extents.z / std::abs(along.z) : 1e9f);
            Vector3 spot = box.center + along * (toEdge + standOff);
            spot.y = from.y;
            const bool square = direction % (kStandDirections / 4) == 0;
            const bool throughFlames =
                std::any_of(flames.begin(), flames.end(), [&](const engine::Bounds& flame) {
                    return AutoplaySteering::Crosses(flame, from, spot);
                });
            const float cost =
                flat(from, spot) + (square ? 0.0f : kSlantCost_m) + (throughFlames ? kFlamesCost_m : 0.0f);
            if ((best && cost >= bestCost) ||
                std::any_of(tried.begin(), tried.end(),
                            [&](Vector3 old) { return flat(old, spot) < 1.0f; }) ||
                engine::Physics::CheckSphere(spot, kStandRoom_m, kSolidMask,
                                             engine::QueryTriggerInteraction::Ignore)) {
                continue;
            }
            const Vector3 nozzle = spot - Vector3(0.0f, nozzleBelow, 0.0f);
            const Vector3 line = aim - nozzle;
            // What burns may have a solid model inside its volume; only a hit short of the volume blocks.
            const float shortOfBox = glm::length(box.ClosestPoint(nozzle) - nozzle) - 0.05f;
            engine::RaycastHit hit;
            if (engine::Physics::SphereCast(nozzle, jetRadius + kLineRoom_m, glm::normalize(line), hit,
                                            glm::length(line), kSolidMask,
                                            engine::QueryTriggerInteraction::Ignore) &&
                hit.distance < shortOfBox) {
                continue;
            }
            best = spot;
            bestCost = cost;
        }
    }
    return best;
}

std::optional<engine::Bounds> AutoplaySite::Blocker(Vector3 from, Vector3 to, float reach) {
    Vector3 ahead = to - from;
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-3f) {
        return std::nullopt;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from + Vector3(0.0f, kBlockerHeight_m, 0.0f), kBlockerRadius_m,
                                     glm::normalize(ahead), hit, reach, kSolidMask,
                                     engine::QueryTriggerInteraction::Ignore) ||
        !hit.collider) {
        return std::nullopt;
    }
    engine::Bounds box = hit.collider->bounds();
    if (hit.rigidbody) {
        for (const engine::Collider* part :
             hit.rigidbody->gameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (!part->isTrigger()) {
                box.Encapsulate(part->bounds());
            }
        }
    }
    return box;
}

} // namespace content
