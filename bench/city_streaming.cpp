// The city streamed in blocks: frame cost and live objects while the firefighter crosses the whole
// city along one street at a truck's speed, with the blocks streaming round him and with every block
// loaded. The worst frame in which a block arrived or left shows the hitch a chunk border costs.
#include "content/city/CityLayout.h"
#include "content/city/CityWorld.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/ChunkLoading.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Metres a frame: 15 m/s, a truck on a city street.
constexpr float kStride_m = 0.25f;
/// More objects made or gone in one frame than walkers and effects account for: a block.
constexpr std::size_t kBlockChurn = 100;

/// The longest east-west street of the plan.
content::CityLayout::RoadLine Street(const content::CityLayout& layout) {
    content::CityLayout::RoadLine best;
    for (const auto& road : layout.roadLines) {
        if (std::abs(road.to.z - road.from.z) < 0.1f &&
            std::abs(road.to.x - road.from.x) > std::abs(best.to.x - best.from.x)) {
            best = road;
        }
    }
    return best;
}

void BM_CityCrossing(benchmark::State& state) {
    const bool streaming = state.range(0) != 0;
    const auto folder = content::DataFolder::Locate();
    if (!folder) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ff-bench-streaming";
    double worst = 0.0;
    double worstStreamed = 0.0;
    double total = 0.0;
    double live = 0.0;
    std::size_t fewest = 0;
    std::size_t most = 0;
    int frames = 0;
    int changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        engine::World world(3);
        world.OpenStore(dataDir);
        const auto loaded = content::GameContent::Load(*folder.value);
        if (!loaded) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        const std::shared_ptr<const content::GameContent>& content = *loaded.value;
        content::GameContent::Install(content);
        content->HandToGame();
        game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
        world.scenes().LoadScene(game::GameManager::OPEN_WORLD);
        for (int i = 0; i < 120; ++i) {
            world.Step(kFrame);
        }
        game::ChunkLoading& streamer = *game::ChunkLoading::Instance();
        if (!streaming) {
            streamer.checkDistance = 1.0e6f;
            streamer.CheckChunks();
            for (int i = 0; i < 10; ++i) {
                world.Step(kFrame);
            }
        }
        engine::Transform& player = *engine::Find::ObjectOfType<game::MovementInput>()->transform();
        const content::CityLayout::RoadLine street =
            Street(content::CityWorld::Plan(content::CityWorld::kSeed, content->data));
        const float length = std::abs(street.to.x - street.from.x);
        const float direction = street.to.x > street.from.x ? 1.0f : -1.0f;
        // Start on the street, then let the blocks round the start settle before measuring.
        player.SetPosition(street.from + engine::Vector3(0.0f, 1.0f, 0.0f));
        for (int i = 0; i < 180; ++i) {
            world.Step(kFrame);
        }
        fewest = world.objectCount();
        most = world.objectCount();
        state.ResumeTiming();

        for (float along = 0.0f; along <= length; along += kStride_m) {
            player.SetPosition(street.from + engine::Vector3(direction * along, 1.0f, 0.0f));
            const int before = world.scenes().sceneCount();
            const std::size_t objectsBefore = world.objectCount();
            const auto start = std::chrono::steady_clock::now();
            world.Step(kFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // A block is built in one frame and joins the city in the next; either may be the dear one.
            const std::size_t objects = world.objectCount();
            const std::size_t churn =
                objects > objectsBefore ? objects - objectsBefore : objectsBefore - objects;
            const bool changed = world.scenes().sceneCount() != before || churn > kBlockChurn;
            worst = std::max(worst, ms);
            if (changed) {
                worstStreamed = std::max(worstStreamed, ms);
                ++changes;
            }
            total += ms;
            live += static_cast<double>(world.objectCount());
            fewest = std::min(fewest, world.objectCount());
            most = std::max(most, world.objectCount());
            ++frames;
        }
        world.NotifyApplicationQuit();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["frame_ms_mean"] = frames > 0 ? total / frames : 0.0;
    state.counters["frame_ms_worst"] = worst;
    state.counters["frame_ms_worst_block_in_or_out"] = worstStreamed;
    state.counters["block_scene_changes"] = changes;
    state.counters["live_objects_mean"] = frames > 0 ? live / frames : 0.0;
    state.counters["live_objects_fewest"] = static_cast<double>(fewest);
    state.counters["live_objects_most"] = static_cast<double>(most);
}
BENCHMARK(BM_CityCrossing)->ArgName("streaming")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
