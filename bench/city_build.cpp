// Cost of building the whole city (layout, models, traffic, walkers, mission sites and the
// navigation mesh) and of planning the layout alone.
#include "content/city/CityLayout.h"
#include "content/city/CityWorld.h"
#include "content/data/DataFolder.h"
#include "content/data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/fire/FlameEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace {

// The data is loaded on the first call only, and later calls return the same object. If no folder
// is located the optional stays empty and the program aborts, so callers can use the reference
// unchecked.
const content::GameData& Data() {
    static const std::optional<content::GameData> data = [] {
        auto folder = content::DataFolder::Locate();
        if (!folder) {
            return std::optional<content::GameData>{};
        }
        return content::GameData::Load(*folder.value).value;
    }();
    if (!data) {
        std::abort();
    }
    return *data;
}

void BM_CityLayout(benchmark::State& state) {
    const auto requests = content::CityWorld::Requests(Data());
    std::uint32_t seed = 1;
    for (auto _ : state) {
        // The seed rises with every iteration, so the time covers many different layouts instead
        // of one. The requests depend only on the data and are prepared outside the timed loop.
        benchmark::DoNotOptimize(content::CityLayout::Generate(seed++, requests));
    }
}
BENCHMARK(BM_CityLayout)->Unit(benchmark::kMillisecond);

void BM_CityBuild(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        // Each pass builds into a world of its own, so creating and destroying that world is part
        // of the measured time.
        engine::World world;
        auto* flames = engine::SceneObject::Create("Flame Engine")->AddComponent<Cindral::FlameEngine>();
        content::CityHandles city = content::CityWorld::Build(seed++, Data(), *flames);
        benchmark::DoNotOptimize(city.navMeshReady);
    }
}
BENCHMARK(BM_CityBuild)->Unit(benchmark::kMillisecond);

} // namespace
