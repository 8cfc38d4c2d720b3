#include "engine/core/Log.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progression/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

/// A store in a fresh folder of the temp directory, removed afterwards.
struct FileStore {
    FileStore() {
        engine::Log::SetConsoleEnabled(false);
        folder = std::filesystem::temp_directory_path() / ("ff-bench-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        store.Open(folder);
        engine::PlayerPrefs::Use(&store);
        game::SaveSystem::SaveStandardCloth();
        game::SaveSystem::SaveStandardCar();
    }
    ~FileStore() {
        engine::PlayerPrefs::Use(nullptr);
        store.Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    engine::PersistentStore store;
};

/// A purchase as the truck shop saves it: the gold changes, so the record is synced to the disk.
/// The time per iteration is the hitch a purchase or a mission reward adds to its frame.
void SaveProgressWithSync(benchmark::State& state) {
    FileStore files;
    int gold = 1'000'000;
    for (auto _ : state) {
        game::SaveSystem::SavePurchasedCar(1, --gold, game::GameManager::BOUGHT);
    }
}
BENCHMARK(SaveProgressWithSync)->Unit(benchmark::kMillisecond);

/// The same write when nothing of progress changes: no sync, for comparison.
void SaveWithoutProgress(benchmark::State& state) {
    FileStore files;
    for (auto _ : state) {
        game::SaveSystem::ClearEquipement();
    }
}
BENCHMARK(SaveWithoutProgress)->Unit(benchmark::kMillisecond);

} // namespace
