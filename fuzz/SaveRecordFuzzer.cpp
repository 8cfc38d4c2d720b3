// The save record reader on any bytes the store can hold: whatever "Saves" holds, every operation
// gives a usable record and the reader never keeps anything out of range.

#include "engine/core/Log.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progression/SaveSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    engine::PersistentStore store;
    Require(store.OpenInMemory());
    engine::PlayerPrefs::Use(&store);
    store.SetString(game::SaveSystem::kSavesKey, std::string_view(reinterpret_cast<const char*>(data), size));

    const game::SaveData saves = game::SaveSystem::CreateOrGetSaves();
    Require(saves.gold >= 0 && saves.silver >= 0 && saves.lvl >= 1 && saves.experience >= 0);
    for (const game::ClothSaves& entry : saves.clothSaves) {
        Require(entry.index >= 0 && entry.cloth >= game::CharacterPart_SO::MASK &&
                entry.cloth <= game::CharacterPart_SO::BOOTS);
    }
    game::SaveSystem::SaveStandardCloth();
    game::SaveSystem::SaveStandardCar();
    game::SaveSystem::FindSavedCloth(0, game::CharacterPart_SO::TORSO);
    game::SaveSystem::SavePurchasedCloth(1, game::CharacterPart_SO::BOOTS, game::GameManager::EQUIPED,
                                         saves.silver);
    game::SaveSystem::SavePurchasedCar(1, saves.gold, game::GameManager::BOUGHT);
    // What was stored is read back whole: no second backup, the same record.
    const game::SaveData again = game::SaveSystem::CreateOrGetSaves();
    Require(again.gold == saves.gold);
    Require(!store.HasKey(std::string(game::SaveSystem::kBackupKey) + ".2"));
    engine::PlayerPrefs::Use(nullptr);
    return 0;
}
