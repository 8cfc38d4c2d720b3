#include "content/city/CityWorld.h"

#include "support/ShippedData.h"

#include "content/data/GameData.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/math/Bounds.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/fire/FireTestScene.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using content::CityWorld;
using engine::Vector3;

namespace {

const content::GameData& Data() {
    return testing_support::ShippedData();
}

/// The hose the player rig hands the firefighter: its reach and the width of its sweep.
constexpr float kHoseReach_m = 7.0f;
constexpr float kHoseSweepRadius_m = 0.3f;
/// Height of the nozzle in his hands above the ground he stands on: he holds the hose at the hip.
constexpr float kNozzleHeight_m = 0.8f;
/// How close to a fire he stands to spray it, measured from the edge of its box: a few metres.
constexpr float kStandOffMin_m = 0.6f;
constexpr float kStandOffMax_m = 3.0f;
constexpr float kGrid_m = 0.5f;
/// How far in front of him the nozzle is held.
constexpr float kNozzleAhead_m = 0.4f;
/// The body he walks with: nothing solid may overlap it where he stands.
constexpr float kBodyRadius_m = 0.35f;
/// Long enough for one cast of the jet.
constexpr float kFirstHit_s = 0.15f;
const Vector3 kArmsSettle{0.0f, 0.005f, 0.0f};
/// Keeps the aim off the very edge of a box, where the sweep would graze it.
constexpr float kAimMargin_m = 0.4f;

float FlatDistanceToBox(const engine::Bounds& box, const Vector3& point) {
    const float dx = std::max({box.min().x - point.x, 0.0f, point.x - box.max().x});
    const float dz = std::max({box.min().z - point.z, 0.0f, point.z - box.max().z});
    return std::sqrt(dx * dx + dz * dz);
}

class MissionSiteReachTest : public fire_testing::FireTestScene {
protected:
    void SetUp() override { city = CityWorld::Build(CityWorld::kSeed, Data(), *MakeFlameEngine()); }

    /// Where open ground lies under `point`, if it does: in the city and outside every building.
    std::optional<Vector3> Ground(const Vector3& point) const {
        if (!city.layout.extent.Contains(point) || city.layout.InsideFootprint(point)) {
            return std::nullopt;
        }
        return Vector3(point.x, 0.0f, point.z);
    }

    /// Whether a solid collider fills the space his body would take at `ground`.
    static bool Occupied(const Vector3& ground) {
        for (engine::Collider* collider : engine::Physics::OverlapSphere(ground + Vector3(0.0f, 1.0f, 0.0f),
                                                                         kBodyRadius_m, PlayerMask())) {
            if (!collider->isTrigger()) {
                return true;
            }
        }
        return false;
    }

    static int PlayerMask() {
        return engine::Physics::AllLayers & ~(1 << content::FirefighterTemplate::kPlayerLayer);
    }

    /// Where the hose's nozzle is when he stands at `ground` and points it at `aim`.
    static Vector3 Nozzle(const Vector3& ground, const Vector3& aim) {
        Vector3 ahead = aim - ground;
        ahead.y = 0.0f;
        return ground + Vector3(0.0f, kNozzleHeight_m, 0.0f) + glm::normalize(ahead) * kNozzleAhead_m;
    }

    /// The point of `box` he points the jet at from `nozzle`: its middle, no higher or lower than needed.
    static Vector3 Aim(const engine::Bounds& box, const Vector3& nozzle) {
        Vector3 aim = box.center;
        aim.y = std::clamp(nozzle.y, box.min().y + kAimMargin_m, box.max().y - kAimMargin_m);
        return aim;
    }

    /// The standing point nearest the site's approach on open ground, within a few metres of
    /// `fire`'s box, with nothing solid where he stands and the jet reaching the fire. (Walking there
    /// round trucks and other fires is the built-in player's test.)
    std::optional<Vector3> StandingPoint(const Vector3& approach, const Cindral::FlammableObject& fire,
                                         const engine::Bounds& box, const Cindral::RaycastExtinguish& jet) {
        std::vector<Vector3> candidates;
        const float reach = kStandOffMax_m + std::max(box.extents.x, box.extents.z);
        for (float x = -reach; x <= reach; x += kGrid_m) {
            for (float z = -reach; z <= reach; z += kGrid_m) {
                const Vector3 point{box.center.x + x, approach.y, box.center.z + z};
                const float off = FlatDistanceToBox(box, point);
                if (off >= kStandOffMin_m && off <= kStandOffMax_m) {
                    candidates.push_back(point);
                }
            }
        }
        const auto flat = [&approach](const Vector3& point) {
            return std::hypot(point.x - approach.x, point.z - approach.z);
        };
        std::sort(candidates.begin(), candidates.end(),
                  [&flat](const Vector3& a, const Vector3& b) { return flat(a) < flat(b); });
        for (const Vector3& candidate : candidates) {
            const std::optional<Vector3> ground = Ground(candidate);
            if (!ground || Occupied(*ground)) {
                continue;
            }
            const Vector3 nozzle = Nozzle(*ground, box.center);
            const Vector3 aim = Aim(box, nozzle);
            const auto reached = Cindral::RaycastExtinguish::SweepForFlammable(
                nozzle, jet.raycastRadius, glm::normalize(aim - nozzle), jet.maxDist, jet.mask);
            if (reached && reached->flammable == &fire) {
                return ground;
            }
        }
        return std::nullopt;
    }

    content::CityHandles city;
};

TEST_F(MissionSiteReachTest, EveryBurnableCanBeReachedAndPutOutFromTheGroundInTheMissionsTime) {
    engine::SceneObject* hose = Make("Hose Water Sweep");
    auto* jet = hose->AddComponent<Cindral::RaycastExtinguish>();
    jet->maxDist = kHoseReach_m;
    jet->raycastRadius = kHoseSweepRadius_m;
    jet->mask = PlayerMask();
    game::QuestSystem& quests = *game::QuestSystem::Instance();

    for (const auto& quest : Data().missions.quests) {
        SCOPED_TRACE(quest->name + " (mission " + std::to_string(quest->questIndex) + ")");
        game::FiredObject* site = quests.GetFiredObjectOnMap(quest->questIndex);
        ASSERT_NE(site, nullptr);
        site->RunFire();
        Frames(3);
        const std::optional<Vector3> approach = Ground(site->transform()->position());
        ASSERT_TRUE(approach) << "the approach point is not on open ground";
        float spraying_s = 0.0f;
        for (const auto& object : site->fireList) {
            SCOPED_TRACE(object->name());
            auto& fire = *object->GetComponent<Cindral::FlammableObject>();
            ASSERT_TRUE(fire.onFire);
            const auto* volume = object->GetComponent<engine::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            const engine::Bounds box = volume->bounds();
            const std::optional<Vector3> stand = StandingPoint(*approach, fire, box, *jet);
            ASSERT_TRUE(stand) << "no walkable ground near it from which the jet reaches it";
            const Vector3 nozzle = Nozzle(*stand, box.center);
            const Vector3 aim = Aim(box, nozzle);
            const auto point = [&](const Vector3& at) {
                hose->transform()->SetPosition(nozzle);
                hose->transform()->SetRotation(
                    engine::QuaternionMath::FromToRotation(engine::axis::Up, glm::normalize(at - nozzle)));
            };
            point(aim);
            jet->RunRaycastExtinguish();
            // The first water lands as his arms still settle; then the jet is held still a few
            // millimetres off that first hit.
            Simulate(kFirstHit_s);
            point(aim + kArmsSettle);
            float sprayed_s = kFirstHit_s;
            while (!fire.extinguished && sprayed_s < quest->timeToSolve) {
                Simulate(0.5f);
                sprayed_s += 0.5f;
            }
            jet->StopRaycastExtinguish();
            EXPECT_TRUE(fire.extinguished) << "still burning after " << sprayed_s << " s of water";
            spraying_s += sprayed_s;
        }
        EXPECT_LT(spraying_s, quest->timeToSolve);
        quests.currentIterations = 0;
    }
}

} // namespace
