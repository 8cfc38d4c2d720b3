#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

/// A city block: a floor, `statics` buildings on a grid and `bodies` loose crates and balls resting
/// among them, settled for a second so the numbers describe a running scene rather than a drop.
class City {
public:
    City(int statics, int bodies) {
        Log::SetConsoleEnabled(false);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(statics))));
        extent_ = side * kSpacing;
        auto* floor = SceneObject::Create("floor");
        floor->transform()->SetPosition({extent_ * 0.5f, -0.5f, extent_ * 0.5f});
        floor->AddComponent<BoxCollider>()->SetSize({extent_ + 20, 1, extent_ + 20});
        for (int i = 0; i < statics; ++i) {
            auto* building = SceneObject::Create("building");
            building->transform()->SetPosition({(i % side) * kSpacing, 2, (i / side) * kSpacing});
            building->transform()->SetRotation(QuaternionMath::Euler(0, Random::Range(0.0f, 90.0f), 0));
            building->AddComponent<BoxCollider>()->SetSize({2, 4, 2});
        }
        // Loose things lie in the streets between the buildings, one per block at most.
        for (int i = 0; i < bodies; ++i) {
            const int block = (i * 7919) % std::max(statics, 1);
            auto* crate = SceneObject::Create("crate");
            crate->transform()->SetPosition({(block % side + 0.5f) * kSpacing + Random::Range(-1.0f, 1.0f),
                                             Random::Range(0.5f, 1.5f),
                                             (block / side + 0.5f) * kSpacing + Random::Range(-1.0f, 1.0f)});
            if (i % 2 == 0) {
                crate->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            } else {
                crate->AddComponent<SphereCollider>()->SetRadius(0.3f);
            }
            bodies_.push_back(crate->AddComponent<Rigidbody>());
        }
        physics().queriesHitTriggers = false;
        world_.Simulate(1.0f, kStep);
    }
    ~City() { Log::SetConsoleEnabled(true); }

    PhysicsWorld& physics() { return world_.Service<PhysicsWorld>(); }
    World& world() { return world_; }
    Vector3 RandomPoint() const {
        return {Random::Range(0.0f, extent_), Random::Range(0.5f, 3.5f), Random::Range(0.0f, extent_)};
    }
    /// Keeps every body simulated, as in a scene where the truck keeps knocking things about.
    void WakeAll() {
        for (Rigidbody* body : bodies_) {
            body->WakeUp();
        }
    }

private:
    static constexpr float kSpacing = 6.0f;
    World world_;
    float extent_ = 0.0f;
    std::vector<Rigidbody*> bodies_;
};

void BM_OrientedBoxOverlap(benchmark::State& state) {
    City city(2000, 500);
    std::size_t found = 0;
    for (auto _ : state) {
        const auto hits = Physics::OverlapBox(city.RandomPoint(), {1.5f, 1.5f, 3.0f},
                                              QuaternionMath::Euler(0, Random::Range(0.0f, 360.0f), 0));
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}

void BM_SphereCastAll(benchmark::State& state) {
    City city(2000, 500);
    std::size_t found = 0;
    for (auto _ : state) {
        const float angle = Random::Range(0.0f, 6.2831853f);
        const auto hits =
            Physics::SphereCastAll(city.RandomPoint(), 0.1f, {std::cos(angle), -0.1f, std::sin(angle)}, 3.0f);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}

/// One walking character per fixed step in the busy city: its Move calls plus the whole step.
void BM_CharacterStep(benchmark::State& state) {
    City city(2000, 500);
    auto* player = SceneObject::Create("player");
    player->transform()->SetPosition({3, 0.1f, 3});
    auto* controller = player->AddComponent<CharacterController>();
    controller->SetCenter({0, 1, 0});
    float heading = 0.0f;
    for (auto _ : state) {
        heading += 0.01f;
        controller->Move(Vector3(std::cos(heading), 0, std::sin(heading)) * (3.0f * kStep));
        controller->Move({0, -2.0f * kStep, 0});
        city.physics().Step(kStep);
    }
}

/// Step cost as the collider count doubles: four static colliders for every awake body.
void BM_StepByColliderCount(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    City city(colliders * 4 / 5, colliders / 5);
    for (auto _ : state) {
        city.WakeAll();
        city.physics().Step(kStep);
    }
    state.SetComplexityN(colliders);
}

/// What every query pays first: checking each collider's Transform for a move.
void BM_QuerySync(benchmark::State& state) {
    City city(2000, 500);
    for (auto _ : state) {
        city.physics().SyncTransforms();
    }
}

BENCHMARK(BM_QuerySync);
BENCHMARK(BM_OrientedBoxOverlap);
BENCHMARK(BM_SphereCastAll);
BENCHMARK(BM_CharacterStep);
BENCHMARK(BM_StepByColliderCount)->RangeMultiplier(2)->Range(625, 10000)->Complexity(benchmark::oN);

} // namespace
