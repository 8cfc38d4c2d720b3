#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "packages/rope/Rope.h"
#include "packages/rope/RopeAttachment.h"
#include "packages/rope/RopeBlueprint.h"
#include "packages/rope/RopeSolver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace engine;

constexpr float kFixedStep = 0.02f;

// A hose of `metres` lying on a floor between a still truck point and a nozzle walking back and forth,
// stepped one fixed step per frame: the cost the game pays per physics step for one hose.
void BM_HoseFixedStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    auto* floor = SceneObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    auto* solver = SceneObject::Create("Solver")->AddComponent<rope::RopeSolver>();
    auto* truck = SceneObject::Create("Truck")->transform();
    auto* nozzle = SceneObject::Create("Nozzle")->transform();
    const auto metres = static_cast<float>(state.range(0));
    truck->SetPosition({0, 1, 0});
    nozzle->SetPosition({metres * 0.5f, 1.2f, 0});

    auto blueprint = std::make_shared<rope::RopeBlueprint>();
    blueprint->resolution = 0.5f;
    // The hose is paid out straight and then lies slack, since the nozzle stands at half its length.
    for (const Vector3& point : {truck->position(), truck->position() + Vector3(metres, 0, 0)}) {
        blueprint->path.AddControlPoint(point, Vector3(0.0f), Vector3(0.0f), Vector3(0, 1, 0), 0.1f, 0.1f,
                                        0.1f, 1, Color::White(), "Hook");
    }
    blueprint->path.ClearDefaultPoints();
    blueprint->path.FlushEvents();
    solver->StartCoroutine(blueprint->Generate());
    while (!blueprint->isGenerated()) {
        world.Step(kFixedStep);
    }
    auto* rope = SceneObject::Create("Hose", solver->gameObject())->AddComponent<rope::Rope>();
    rope->stretchCompliance = 0.01f;
    rope->SetBlueprint(blueprint);
    const auto& groups = blueprint->groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto* attachment = rope->gameObject()->AddComponent<rope::RopeAttachment>();
        attachment->target = i == 0 ? truck : nozzle;
        attachment->particleGroup = groups[i];
    }
    world.Simulate(2.0f, kFixedStep);

    float t = 0.0f;
    for (auto _ : state) {
        t += kFixedStep;
        nozzle->SetPosition({metres * (0.3f + 0.1f * std::sin(t)), 1.2f, 0.5f * std::cos(t)});
        world.Step(kFixedStep);
    }
    state.counters["particles"] = static_cast<double>(rope->particleCount());
    state.SetItemsProcessed(state.iterations() * rope->particleCount());
    Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_HoseFixedStep)->Arg(10)->Arg(40)->Arg(160);

} // namespace
