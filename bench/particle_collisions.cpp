// Per-frame cost of a hose stream colliding with the world: one water system spraying at a wall
// among a field of other colliders, as the number of live particles grows.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_WaterAgainstColliders(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    engine::World world(7);
    world.Service<engine::PhysicsWorld>();
    for (int i = 0; i < 64; ++i) {
        engine::SceneObject* box = engine::SceneObject::Create("Crate");
        // The 64 crates form an 8 by 8 field with x from -14 to 14 and z from 20 to 48, behind the
        // wall at z = 8.
        box->transform()->SetPosition(
            {static_cast<float>(i % 8) * 4.0f - 14.0f, 1.0f, 20.0f + static_cast<float>(i / 8) * 4.0f});
        box->AddComponent<engine::BoxCollider>();
    }
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    wall->transform()->SetPosition({0.0f, 2.0f, 8.0f});
    // The wall covers heights 0 to 4 and its near face lies at z = 7.75. At a speed of 12 a
    // particle needs about 0.65 s to get there, well within its lifetime of 2 s.
    wall->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 4.0f, 0.5f});

    auto* water = engine::SceneObject::Create("Water")->AddComponent<engine::ParticleSystem>();
    water->transform()->SetPosition({0.0f, 1.5f, 0.0f});
    water->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    water->main.startLifetime = 2.0f;
    water->main.startSpeed = 12.0f;
    water->main.startSize = 0.2f;
    water->main.gravityModifier = 0.5f;
    water->main.maxParticles = particles;
    // Rate times lifetime equals the particle limit: for 400 particles, 200 a second over 2 s.
    water->emission.rateOverTime = static_cast<float>(particles) / 2.0f;
    water->shape.angle = 8.0f;
    water->shape.radius = 0.05f;
    water->collision.enabled = true;
    water->collision.sendCollisionMessages = true;
    water->collision.bounce = 0.2f;
    water->collision.lifetimeLoss = 0.5f;
    // Two seconds is one full particle lifetime, so the stream has filled up before timing begins.
    world.Simulate(2.0f, kFrame);

    for (auto _ : state) {
        world.Step(kFrame);
    }
    // Collisions cost particles lifetime, so the live count is reported instead of being assumed
    // equal to the argument.
    state.counters["particles"] = static_cast<double>(water->particleCount());
}
BENCHMARK(BM_WaterAgainstColliders)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

} // namespace
