// Per-frame cost of a busy city block: walkers on a sidewalk ring with their obstacle checks and
// traffic cars on the road ring around it, stopping at lights and for the car ahead.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/PersonController.h"
#include "game/city/Waypoint.h"
#include "game/city/WaypointNavigator.h"
#include "game/firefighter/MovementInput.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficLight.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds one controller with a single Walk state. BuildBlock calls this once and gives the same
// shared controller to every walker's Animator.
std::shared_ptr<engine::AnimatorController> WalkerAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>();
    using Type = engine::AnimatorControllerParameterType;
    controller->parameters = {{"Move", Type::Bool}, {"Fall", Type::Bool}, {"Speed", Type::Float}};
    engine::AnimatorController::Layer base;
    base.name = "Base";
    base.states = {{"Walk", 1.0f}};
    controller->layers = {base};
    return controller;
}

// Returns point `index` of `count` spread evenly over a circle around the origin, at height 0.
// With 48 points, index 0 lies on the +x axis and index 12, a quarter turn on, lies on the +z
// axis. `count` must not be zero.
engine::Vector3 OnRing(float radius, int index, int count) {
    const float angle = engine::Mathf::Pi * 2.0f * static_cast<float>(index) / static_cast<float>(count);
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

/// Builds the block: a floor, the player in the middle, a sidewalk ring of waypoints with `walkers`
/// pedestrians and a road ring with four lights and `cars` traffic cars.
void BuildBlock(int walkers, int cars) {
    engine::World::Current().Service<engine::PhysicsWorld>();
    auto* floor = engine::SceneObject::Create("floor")->AddComponent<engine::BoxCollider>();
    floor->SetSize({400, 1, 400});
    // The box is 1 high and centred at -0.5, so its top face lies at height 0, level with the ring
    // points.
    floor->SetCenter({0, -0.5f, 0});

    engine::SceneObject::Create("player")->AddComponent<game::MovementInput>()->SetEnabled(false);

    constexpr int kWaypoints = 48;
    std::vector<game::Waypoint*> ring;
    for (int i = 0; i < kWaypoints; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("waypoint");
        object->transform()->SetPosition(OnRing(40.0f, i, kWaypoints));
        ring.push_back(object->AddComponent<game::Waypoint>());
    }
    // Linking needs a second pass because each waypoint points at its successor, which must exist
    // first. The modulo closes the ring: waypoint 47 leads to 0, and 0 has 47 behind it.
    for (int i = 0; i < kWaypoints; ++i) {
        ring[i]->nextWaypoint = ring[(i + 1) % kWaypoints];
        ring[(i + 1) % kWaypoints]->previousWaypont = ring[i];
    }
    const auto animator = WalkerAnimator();
    for (int i = 0; i < walkers; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("walker");
        // Walkers beyond the 48th wrap round and share a starting waypoint, so walker 48 starts
        // where walker 0 does.
        object->transform()->SetPosition(ring[i % kWaypoints]->transform()->position());
        object->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(animator);
        auto* controller = object->AddComponent<game::PersonController>();
        // The walkers start 40 units from the player at the centre, far below this distance.
        controller->distanceToHide = 1000.0f;
        auto* navigator = object->AddComponent<game::WaypointNavigator>();
        navigator->currentWaypoint = ring[i % kWaypoints];
        // Directions alternate between 0 and 1. The waypoint count is even, so walkers that share
        // a starting waypoint also share a direction.
        navigator->direction = i % 2;
    }

    auto* lane = engine::SceneObject::Create("road")->AddComponent<traffic::TrafficLane>();
    constexpr int kLanePoints = 64;
    std::vector<traffic::TrafficLight*> lights;
    for (int i = 0; i < 4; ++i) {
        auto* light = engine::SceneObject::Create("light")->AddComponent<traffic::TrafficLight>();
        // The four lights get start times 0, 6, 12 and 18, so they do not run in step.
        light->startTime = static_cast<float>(i) * 6.0f;
        lights.push_back(light);
    }
    for (int i = 0; i < kLanePoints; ++i) {
        lane->AddPoint(OnRing(70.0f, i, kLanePoints));
        // A light goes on every sixteenth of the 64 points: 0, 16, 32 and 48 take lights 0 to 3.
        // It is set through back(), so this must follow the AddPoint call for the same index.
        if (i % (kLanePoints / 4) == 0) {
            lane->points.back().light = lights[i / (kLanePoints / 4)];
        }
    }
    lane->loop = true;
    for (int i = 0; i < cars; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("car");
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({1.8f, 1.4f, 4.0f});
        box->SetCenter({0, 0.7f, 0});
        object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // Integer division spreads the cars over the lane points: 12 cars start at points 0, 5,
        // 10, 16 and so on. Up to 64 cars get a point each; more would share. With no cars the
        // loop body, and so the division, never runs.
        object->AddComponent<traffic::TrafficCar>()->PlaceOnLane(lane, (i * kLanePoints) / cars);
    }
}

void BM_CityFrame(benchmark::State& state) {
    engine::World world(7);
    BuildBlock(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    world.Simulate(2.0f, kFrame); // everyone under way
    // The block is not rebuilt between iterations, so each timed frame carries on from the state
    // the last one left.
    for (auto _ : state) {
        world.Step(kFrame);
    }
    state.counters["walkers"] = static_cast<double>(state.range(0));
    state.counters["cars"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_CityFrame)->Args({50, 12})->Args({100, 25})->Args({200, 50})->Unit(benchmark::kMicrosecond);

} // namespace
