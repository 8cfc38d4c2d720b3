/*
 * Turns the street part of a city layout into scene objects in three independent passes: traffic,
 * sidewalk pedestrians, and the waypoint graph with its spawner. Each pass hangs its objects under
 * the given parent and reads the layout without changing it. Traffic builds the lights before the
 * lanes, because lane points refer to lights by index. The walkers' pass samples the sidewalk
 * rings into chains of waypoints, and adds branches between rings once every chain exists. The
 * spawner receives only template names, so those templates must be registered before it can copy
 * them.
 */
#include "content/city/CityStreetLife.h"

#include "content/city/CityTemplates.h"
#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "content/models/PedestrianModel.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/Falling.h"
#include "game/city/PersonsSpawner.h"
#include "game/city/Waypoint.h"
#include "packages/traffic/Pedestrian.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficLight.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Vector3;

/// Spacing of the walkers' waypoints along a sidewalk, metres.
constexpr float kWaypointSpacing = 10.0f;

// The post's origin is at ground level: the pole is 3.2 high and centred at 1.6, so it starts at
// 0. The head spans 2.95 to 3.85 and overlaps the pole's top, leaving no gap. The index only goes
// into the object's name.
engine::SceneObject* SignalPost(engine::SceneObject* parent, const CityLayout::Signal& signal, int index) {
    engine::SceneObject* post = engine::SceneObject::Create("Signal " + std::to_string(index), parent);
    post->transform()->SetPosition(signal.position);
    ModelKit::Solid(post, "Pole", ModelKit::Cylinder({0.15f, 3.2f, 0.15f}), ModelKit::Paint(Palette::kSteel),
                    {0.0f, 1.6f, 0.0f});
    ModelKit::Solid(post, "Head", ModelKit::Box({0.35f, 0.9f, 0.3f}), ModelKit::Paint(Palette::kTyre),
                    {0.0f, 3.4f, 0.0f});
    return post;
}

/// The corners of a closed ring walked at `spacing`, starting at its first corner.
std::vector<Vector3> AlongRing(const std::vector<Vector3>& corners, float spacing) {
    std::vector<Vector3> points;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const Vector3& from = corners[c];
        // The modulo joins the last corner back to the first. An empty ring skips the loop, so it
        // is never a division by zero.
        const Vector3& to = corners[(c + 1) % corners.size()];
        const float length = engine::VectorMath::Distance(from, to);
        // Rounding fits whole steps to the side, so the real gap differs a little from the
        // spacing: a 42 m side at 10 m gives 4 steps of 10.5 m. The minimum of one keeps the
        // corner of a side shorter than half the spacing, and avoids dividing by zero below.
        const int steps = std::max(1, static_cast<int>(std::round(length / spacing)));
        // The side's end corner is left out because the next side starts with it. Every corner
        // therefore appears once, exactly at its planned position.
        for (int s = 0; s < steps; ++s) {
            points.push_back(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    return points;
}

} // namespace

void CityStreetLife::BuildTraffic(const CityLayout& layout, engine::SceneObject* parent) {
    engine::SceneObject* root = engine::SceneObject::Create("Traffic", parent);
    // Kept in the order of the layout's signals, since the lanes look lights up by that index.
    std::vector<traffic::TrafficLight*> lights;
    for (std::size_t i = 0; i < layout.signals.size(); ++i) {
        const CityLayout::Signal& signal = layout.signals[i];
        auto* light = SignalPost(root, signal, static_cast<int>(i))->AddComponent<traffic::TrafficLight>();
        // Crossing directions take turns: one is red for exactly the other's green and yellow.
        light->redTime = light->greenTime + light->yellowTime;
        // Half a full cycle separates the two directions. With 10 s of green and 3 s of yellow,
        // red lasts 13 s, the cycle is 26 s, and the crossing direction starts 13 s into it.
        light->startTime = signal.alongX ? 0.0f : light->greenTime + light->yellowTime;
        lights.push_back(light);
    }
    // Counts on across lanes rather than restarting, so the model number changes from car to car
    // through the whole city.
    int variant = 0;
    for (std::size_t l = 0; l < layout.lanes.size(); ++l) {
        const CityLayout::Lane& plan = layout.lanes[l];
        engine::SceneObject* laneObject = engine::SceneObject::Create("Lane " + std::to_string(l), root);
        auto* lane = laneObject->AddComponent<traffic::TrafficLane>();
        lane->loop = true;
        for (std::size_t p = 0; p < plan.points.size(); ++p) {
            traffic::LanePoint& point = lane->AddPoint(plan.points[p]);
            // A negative entry means the point has no light to obey. The plan's lights must be as
            // long as its points, as both are read with the same index.
            if (plan.lights[p] >= 0) {
                point.light = lights[static_cast<std::size_t>(plan.lights[p])];
            }
        }
        for (int c = 0; c < kCarsPerLane; ++c) {
            engine::SceneObject* car = CityModels::ParkedCar(variant++);
            car->SetName("Traffic Car");
            car->SetTag(kTrafficCarTag);
            car->transform()->SetParent(root->transform(), false);
            car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* driver = car->AddComponent<traffic::TrafficCar>();
            driver->maxSpeed = 8.0f + static_cast<float>(c);
            // Spreads the cars evenly by point index, not by distance: on a lane of 9 points the
            // two cars start at points 0 and 4. The lane needs all its points before this, because
            // the count decides the place.
            driver->PlaceOnLane(lane, (c * lane->pointCount()) / kCarsPerLane);
        }
    }
}

void CityStreetLife::BuildPedestrians(const CityLayout& layout, engine::SceneObject* parent) {
    engine::SceneObject* root = engine::SceneObject::Create("Sidewalk Pedestrians", parent);
    for (std::size_t w = 0; w < layout.walkways.size(); ++w) {
        engine::SceneObject* ringObject = engine::SceneObject::Create("Sidewalk " + std::to_string(w), root);
        auto* ring = ringObject->AddComponent<traffic::TrafficLane>();
        ring->loop = true;
        for (const Vector3& corner : layout.walkways[w]) {
            ring->AddPoint(corner);
        }
        engine::SceneObject* person = PedestrianModel::Build(static_cast<int>(w));
        person->transform()->SetParent(root->transform(), false);
        auto* passer = person->AddComponent<traffic::Pedestrian>();
        // Neighbouring ring numbers walk opposite ways round, even ones forward and odd ones
        // backward.
        passer->direction = w % 2 == 0 ? 1 : -1;
        // The start corner cycles through 0 to 3, so ring 5 starts at corner 1. This relies on
        // rings having at least four corners.
        passer->PlaceOnPath(ring, static_cast<int>(w % 4));
        person->AddComponent<game::Falling>()->wakeUpTime = 4.0f;
        // The package only moves the body; the walk cycle is the model's own.
        person->GetComponent<engine::Animator>()->SetBool("Move", true);
    }
}

game::PersonsSpawner* CityStreetLife::BuildWalkers(const CityLayout& layout, engine::SceneObject* parent) {
    engine::SceneObject* root = engine::SceneObject::Create(kWaypointRoot, parent);
    std::vector<std::vector<game::Waypoint*>> rings;
    for (const auto& walkway : layout.walkways) {
        std::vector<game::Waypoint*> chain;
        for (const Vector3& point : AlongRing(walkway, kWaypointSpacing)) {
            engine::SceneObject* node = engine::SceneObject::Create("Waypoint", root);
            node->transform()->SetPosition(point);
            auto* waypoint = node->AddComponent<game::Waypoint>();
            waypoint->with = 2.0f;
            // Plain waypoints never offer a branch; the crossing corners raise this further down.
            waypoint->branchRatio = 0.0f;
            // Neighbours are linked both ways, so a chain can be followed in either direction.
            if (!chain.empty()) {
                chain.back()->nextWaypoint = waypoint;
                waypoint->previousWaypont = chain.back();
            }
            chain.push_back(waypoint);
        }
        rings.push_back(std::move(chain));
    }
    // Crossings: the corner after the first side of a ring leads over the street to the next ring
    // along x; the ring's last corner leads over to the next ring along z.
    const int n = CityLayout::kBlocksPerSide;
    // Runs only after all chains are built, because branches point to rings with higher numbers.
    // Rings are taken as row by row, one per block, with at least four corners each.
    for (int b = 0; b < static_cast<int>(rings.size()); ++b) {
        const int column = b % n;
        const int row = b / n;
        const auto NearestTo = [&](int ring, int corner) {
            const auto& walkway = layout.walkways[static_cast<std::size_t>(ring)];
            const auto& chain = rings[static_cast<std::size_t>(ring)];
            game::Waypoint* best = chain.front();
            // Corners are themselves waypoints, so the nearest one is normally the corner itself.
            // On a tie the earlier waypoint stays.
            for (game::Waypoint* w : chain) {
                if (engine::VectorMath::Distance(w->transform()->position(),
                                                 walkway[static_cast<std::size_t>(corner)]) <
                    engine::VectorMath::Distance(best->transform()->position(),
                                                 walkway[static_cast<std::size_t>(corner)])) {
                    best = w;
                }
            }
            return best;
        };
        // The last column has no neighbour along x. With 4 blocks per side, ring 3 must be
        // skipped, as ring 4 begins the next row.
        if (column + 1 < n) {
            game::Waypoint* from = NearestTo(b, 1);
            from->branches.push_back(NearestTo(b + 1, 0));
            from->branchRatio = 0.3f;
        }
        if (row + 1 < n) {
            game::Waypoint* from = NearestTo(b, 3);
            from->branches.push_back(NearestTo(b + n, 0));
            from->branchRatio = 0.3f;
        }
    }
    engine::SceneObject* spawnerObject = engine::SceneObject::Create("Persons Spawner", parent);
    auto* spawner = spawnerObject->AddComponent<game::PersonsSpawner>();
    spawner->personsCount = 12;
    spawner->delay = 2.0f;
    spawner->distanceOffset = 30.0f;
    // These names must match the ones CityTemplates registers, number for number.
    for (int variant = 0; variant < PedestrianModel::kVariantCount; ++variant) {
        spawner->person.emplace_back(CityTemplates::kWalkerPrefix + std::to_string(variant));
    }
    return spawner;
}

} // namespace content
