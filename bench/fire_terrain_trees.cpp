/*
 * Measures CindralTerrain::UpdateTrees on a terrain with many trees and scattered fire triggers.
 * The benchmark connects the flame engine to two parent objects, one for trees swapped in at run
 * time and one for the triggers, then fills the terrain data and places the triggers. One world
 * step and one untimed check come before the timed loop, so the loop sees a settled scene.
 */
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/fire/CindralTerrain.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlammableObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTerrainSize = 1000.0f;

/// One tree check over `trees` flammable terrain trees scattered over a 1 km terrain, with `triggers`
/// fire triggers scattered over it too. The first check swaps in the trees near a trigger; the timed
/// ones find them already swapped, the steady state of a burning scene.
void BM_TerrainTreeCheck(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    {
        engine::World world(7);
        // The name must match the tree prototype set below. The factory adds a collider and a
        // FlammableObject, so a tree made from it can take part in the fire.
        world.templates().Register("Pine", [] {
            engine::SceneObject* pine = engine::SceneObject::Create("Pine");
            pine->AddComponent<engine::BoxCollider>();
            pine->AddComponent<Cindral::FlammableObject>();
            return pine;
        });
        engine::SceneObject* treeParent = engine::SceneObject::Create("Runtime Trees");
        engine::SceneObject* triggerParent = engine::SceneObject::Create("Fire Triggers");
        auto* flames = engine::SceneObject::Create("Flame Engine")->AddComponent<Cindral::FlameEngine>();
        // Both parents are handed over before the terrain, the triggers and the tree check are
        // created.
        flames->runTimeTreeParent = treeParent->transform();
        flames->triggerParent = triggerParent->transform();

        auto data = std::make_shared<engine::TerrainData>();
        data->size = {kTerrainSize, 100.0f, kTerrainSize};
        data->treePrototypes = {{"Pine"}};
        std::vector<engine::TreeInstance> trees(static_cast<std::size_t>(state.range(0)));
        for (engine::TreeInstance& tree : trees) {
            // Tree positions are fractions of the terrain size, while the triggers below use world
            // units. A tree at 0.25 stands at 250 on a terrain 1000 wide.
            tree.position = {engine::Random::Range(0.0f, 1.0f), 0.0f, engine::Random::Range(0.0f, 1.0f)};
        }
        data->SetTreeInstances(std::move(trees));
        engine::SceneObject::Create("Terrain")->AddComponent<engine::Terrain>()->terrainData = data;

        for (int i = 0; i < state.range(1); ++i) {
            engine::SceneObject* trigger = engine::SceneObject::Create("Trigger", triggerParent);
            trigger->transform()->SetPosition(
                {engine::Random::Range(0.0f, kTerrainSize), 0.0f, engine::Random::Range(0.0f, kTerrainSize)});
            trigger->AddComponent<Cindral::FireTrigger>();
        }
        // The check sits on the very object that parents the triggers.
        auto* check = triggerParent->AddComponent<Cindral::CindralTerrain>();
        world.Step(kFrame);
        // This call does the one-time swapping, which would otherwise land in the first timed
        // iteration and distort it.
        check->UpdateTrees();

        for (auto _ : state) {
            check->UpdateTrees();
        }
        // Swapped trees are children of this parent, so its child count shows how many trees the
        // triggers reached.
        state.counters["swapped"] = static_cast<double>(treeParent->transform()->childCount());
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    engine::Log::SetConsoleEnabled(true);
}

// The first argument is the number of trees, the second the number of triggers. The last two cases
// differ only in triggers, which shows their share of the cost.
BENCHMARK(BM_TerrainTreeCheck)
    ->Args({1000, 10})
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMicrosecond);

} // namespace
