/*
 * Measures building a navigation mesh for a regular city grid and finding paths across it.
 * CityBlocks supplies the ground and the buildings for both benchmarks, and Crossings picks
 * walkable points in the streets between them. The path benchmark builds its mesh once, untimed,
 * and must do so before any query.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using namespace engine;

// A Manhattan grid: 17 m square buildings on a 25 m pitch leave 8 m streets between them.
constexpr float kPitch = 25.0f;
constexpr float kBuilding = 17.0f;

// Returns one ground square centred on the origin and a box for each block. The cast drops a
// partial block: a side of 200 gives 8 by 8 buildings, a side of 500 gives 20 by 20.
std::vector<NavMeshSource> CityBlocks(float side) {
    std::vector<NavMeshSource> sources{NavMeshSource::Quad({0, 0, 0}, {side, side})};
    const int blocks = static_cast<int>(side / kPitch);
    for (int i = 0; i < blocks; ++i) {
        for (int j = 0; j < blocks; ++j) {
            // The remainder runs from 0 to 4, so heights are 8, 13, 18, 23 or 28; block (1, 0)
            // gives 7 % 5 = 2 and a height of 18. Centring at half the height puts every base on
            // the ground.
            const float height = 8.0f + static_cast<float>((i * 7 + j * 3) % 5) * 5.0f;
            const Vector3 center(-side * 0.5f + kPitch * (static_cast<float>(i) + 0.5f), height * 0.5f,
                                 -side * 0.5f + kPitch * (static_cast<float>(j) + 0.5f));
            sources.push_back(NavMeshSource::Box(center, {kBuilding, height, kBuilding}));
        }
    }
    return sources;
}

/// Street crossings inside the grid, where walkers start and end.
std::vector<Vector3> Crossings(float side) {
    std::vector<Vector3> points;
    const int blocks = static_cast<int>(side / kPitch);
    // Starting at 1 leaves out the city's outer edge. A side of 200 gives 7 by 7 points, the first
    // at -75, midway between building faces at -79 and -71.
    for (int i = 1; i < blocks; ++i) {
        for (int j = 1; j < blocks; ++j) {
            points.emplace_back(-side * 0.5f + kPitch * static_cast<float>(i), 0.0f,
                                -side * 0.5f + kPitch * static_cast<float>(j));
        }
    }
    return points;
}

/// Arguments: city side in metres, tile size in metres (one tile covers a 200 m city at 200).
void BM_BuildCityBlockGrid(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    const float side = static_cast<float>(state.range(0));
    NavMeshBuildSettings settings;
    settings.tileSize = static_cast<float>(state.range(1));
    const std::vector<NavMeshSource> sources = CityBlocks(side);
    NavMesh& nav = world.Service<NavMesh>();
    for (auto _ : state) {
        if (!nav.Build(sources, settings)) {
            // After an error is reported the loop must be left at once, hence the break.
            state.SkipWithError("build failed");
            break;
        }
    }
    state.counters["polygons"] = static_cast<double>(nav.polygonCount());
    state.counters["tiles"] = static_cast<double>(nav.tileCount());
    Log::SetConsoleEnabled(true);
}

void BM_PathAcrossCityBlockGrid(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    const float side = static_cast<float>(state.range(0));
    NavMesh& nav = world.Service<NavMesh>();
    if (!nav.Build(CityBlocks(side))) {
        state.SkipWithError("build failed");
        return;
    }
    const std::vector<Vector3> points = Crossings(side);
    std::vector<std::pair<Vector3, Vector3>> trips;
    unsigned seed = 12345u;
    for (int i = 0; i < 64; ++i) {
        // A fixed seed gives the same trips on every run, and the unsigned arithmetic wraps by
        // design. The shift drops the low bits, which repeat quickly in a generator of this kind.
        // The points must not be empty, so the side has to span at least two blocks.
        seed = seed * 1664525u + 1013904223u;
        const Vector3 from = points[(seed >> 8) % points.size()];
        seed = seed * 1664525u + 1013904223u;
        trips.emplace_back(from, points[(seed >> 8) % points.size()]);
    }
    // The first trip is replaced by the longest diagonal, so the set surely holds a path across
    // the whole grid.
    trips.front() = {points.front(), points.back()};
    NavMeshPath path;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[next];
        // The queries cycle through the 64 trips, so the reported time averages short and long
        // paths.
        next = (next + 1) % trips.size();
        benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    }
    state.SetItemsProcessed(state.iterations());
    Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_BuildCityBlockGrid)
    ->Args({200, 32})
    ->Args({200, 200})
    ->Args({500, 32})
    ->Args({500, 64})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PathAcrossCityBlockGrid)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
