/*
 * Keeps the player's record as one JSON string in PlayerPrefs. Every operation is a full round
 * trip: CreateOrGetSaves reads, checks and mends the record, the caller changes its own copy, and
 * SaveData writes the whole copy back. A copy taken before another method saved is therefore
 * stale, and writing it back would undo that save. Reading can write as well, when the record is
 * absent, needs mending or cannot be read. SaveData flushes the store only when the new record
 * differs in a way that counts as progress.
 */
#include "game/progression/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace game {

namespace {

/// A new player: no money, no reputation, level 1, no experience.
game::SaveData NewRecord() {
    return game::SaveData(0, 0, 0, 1, 0);
}

/// Sets the flags `status` asks for; flags are only ever raised here.
template <typename Entry> void ApplyStatus(Entry& entry, GameManager::PartStatus status) {
    // Any other status leaves both flags alone, so lowering equiped is left to ClearCars and
    // ClearEquipement.
    if (status == GameManager::EQUIPED) {
        entry.purchased = true;
        entry.equiped = true;
    } else if (status == GameManager::BOUGHT) {
        entry.purchased = true;
    }
}

/// The record under the key when it is one the game can read; `reason` says why not otherwise.
std::optional<game::SaveData> ReadRecord(std::string& reason) {
    // Kind and size are checked on the stored value first, so only a text string within the limit
    // reaches the JSON parser.
    const std::optional<engine::PersistentStore::StoredValue> stored =
        engine::PlayerPrefs::Inspect(SaveSystem::kSavesKey);
    if (!stored) {
        reason = "absent";
        return std::nullopt;
    }
    if (stored->kind != "string" || !stored->text) {
        reason = fmt::format("stored as {} {}", stored->kind, stored->text ? "text" : "bytes");
        return std::nullopt;
    }
    if (stored->bytes > SaveSystem::kMaxRecordBytes) {
        reason = fmt::format("{} bytes, over the limit of {}", stored->bytes, SaveSystem::kMaxRecordBytes);
        return std::nullopt;
    }
    engine::RecordResult<game::SaveData> read =
        engine::FromJsonText<game::SaveData>(engine::PlayerPrefs::GetString(SaveSystem::kSavesKey));
    // A record that parses but lacks a key is refused too; otherwise the absent field would pass
    // silently as its default, for example as 0 gold.
    if (!read || !read.missingKeys.empty()) {
        reason = read ? "missing " + read.missingKeys.front() : read.error;
        return std::nullopt;
    }
    return std::move(*read.value);
}

/// The first backup key no earlier backup holds.
std::string FreeBackupKey() {
    std::string key = SaveSystem::kBackupKey;
    // Numbering starts at 2 because the plain key counts as the first backup. With the plain key
    // and ".2" taken, the loop ends on ".3".
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n) {
        key = fmt::format("{}.{}", SaveSystem::kBackupKey, n);
    }
    return key;
}

bool IsCloth(int cloth) {
    // Relies on the categories being numbered without gaps from MASK, 0, to BOOTS, 6. A category
    // added outside these bounds would have its saved entries dropped by Mend.
    return cloth >= CharacterPart_SO::MASK && cloth <= CharacterPart_SO::BOOTS;
}

/// Brings every value into the range the game works with; the list of mends is empty when none was
/// needed.
std::vector<std::string> Mend(game::SaveData& saves) {
    // Each mend is described for the log, and a non-empty list also tells CreateOrGetSaves to
    // write the record back. A second pass over a mended record finds nothing, so the warning does
    // not repeat.
    std::vector<std::string> mends;
    const auto atLeast = [&](int& value, int minimum, const char* name) {
        if (value < minimum) {
            mends.push_back(fmt::format("{} {} read as {}", name, value, minimum));
            value = minimum;
        }
    };
    atLeast(saves.silver, 0, "silver");
    atLeast(saves.gold, 0, "gold");
    atLeast(saves.reputation, 0, "reputation");
    atLeast(saves.lvl, 1, "lvl");
    atLeast(saves.experience, 0, "experience");
    const std::size_t trucks =
        std::erase_if(saves.fireTruckSaves, [](const FireTruckSaves& entry) { return entry.index < 0; });
    if (trucks > 0) {
        mends.push_back(fmt::format("{} truck entries with a negative index dropped", trucks));
    }
    const std::size_t clothes = std::erase_if(
        saves.clothSaves, [](const ClothSaves& entry) { return entry.index < 0 || !IsCloth(entry.cloth); });
    if (clothes > 0) {
        mends.push_back(
            fmt::format("{} clothing entries with a negative index or an unknown category dropped", clothes));
    }
    return mends;
}

/// True when `next` holds something a power cut must not take back: another balance, level,
/// experience or reputation than `previous`, or an item `previous` does not own.
bool MadeProgress(const std::optional<game::SaveData>& previous, const game::SaveData& next) {
    // No readable previous record counts as progress, so a first record or a replacement is
    // flushed at once.
    if (!previous) {
        return true;
    }
    // Any difference counts, downwards too: going from 1000 to 700 gold is progress. Changing only
    // which owned item is in use is not.
    if (previous->silver != next.silver || previous->gold != next.gold ||
        previous->reputation != next.reputation || previous->lvl != next.lvl ||
        previous->experience != next.experience) {
        return true;
    }
    // An entry that exists without its purchased flag does not count as owned, so raising that
    // flag later is still seen as progress.
    const auto ownedTruck = [&](int index) {
        return std::any_of(
            previous->fireTruckSaves.begin(), previous->fireTruckSaves.end(),
            [&](const FireTruckSaves& entry) { return entry.index == index && entry.purchased; });
    };
    const auto ownedCloth = [&](int index, int cloth) {
        return std::any_of(previous->clothSaves.begin(), previous->clothSaves.end(),
                           [&](const ClothSaves& entry) {
                               return entry.index == index && entry.cloth == cloth && entry.purchased;
                           });
    };
    return std::any_of(
               next.fireTruckSaves.begin(), next.fireTruckSaves.end(),
               [&](const FireTruckSaves& entry) { return entry.purchased && !ownedTruck(entry.index); }) ||
           std::any_of(next.clothSaves.begin(), next.clothSaves.end(), [&](const ClothSaves& entry) {
               return entry.purchased && !ownedCloth(entry.index, entry.cloth);
           });
}

} // namespace

game::SaveData SaveSystem::CreateOrGetSaves() {
    if (!engine::PlayerPrefs::HasKey(kSavesKey)) {
        game::SaveData saves = NewRecord();
        SaveData(saves);
        return saves;
    }
    std::string reason;
    std::optional<game::SaveData> read = ReadRecord(reason);
    if (read) {
        const std::vector<std::string> mends = Mend(*read);
        if (!mends.empty()) {
            // SaveData compares against the unmended record still in the store: gold mended from
            // -5 to 0 is flushed, while dropped entries alone are stored without a flush.
            engine::Log::Warning("Save record mended: {}", fmt::join(mends, "; "));
            SaveData(*read);
        }
        return std::move(*read);
    }
    // A damaged record would otherwise be overwritten by the next save; keeping its bytes as they
    // are, whatever their kind, lets the player's progress be recovered by hand.
    const std::string backup = FreeBackupKey();
    if (engine::PlayerPrefs::CopyKey(kSavesKey, backup)) {
        engine::Log::Warning("Save record unreadable ({}); kept it under \"{}\" and started a new one",
                             reason, backup);
    } else {
        engine::Log::Error(
            "Save record unreadable ({}) and could not be kept under \"{}\"; started a new one", reason,
            backup);
    }
    game::SaveData saves = NewRecord();
    SaveData(saves);
    return saves;
}

// The parameter type is qualified because inside this class the plain name SaveData means this
// method.
void SaveSystem::SaveData(const game::SaveData& saves) {
    std::string unused;
    // Has to be read before SetString replaces it, or the comparison below would set the new
    // record against itself. The reason is not needed, since an unreadable record simply counts as
    // no previous one.
    const std::optional<game::SaveData> previous = ReadRecord(unused);
    if (!engine::PlayerPrefs::SetString(kSavesKey, engine::ToJsonText(saves))) {
        engine::Log::Error("Save record could not be stored");
        return;
    }
    if (MadeProgress(previous, saves)) {
        engine::PlayerPrefs::Save();
    }
}

FireTruckSaves SaveSystem::FindFireTruckSaveByIndex(int index) {
    const game::SaveData saves = CreateOrGetSaves();
    const auto found = std::find_if(saves.fireTruckSaves.begin(), saves.fireTruckSaves.end(),
                                    [&](const FireTruckSaves& entry) { return entry.index == index; });
    // The fallback carries index 0 whatever index was asked for, so a caller must go by the flags,
    // not by the index, to tell that nothing was found.
    return found != saves.fireTruckSaves.end() ? *found : FireTruckSaves(0, false, false);
}

ClothSaves SaveSystem::FindSavedCloth(int index, CharacterPart_SO::Cloth cloth) {
    // Reads and parses the record on each call; for many lookups, load it once and use the
    // overload that takes it.
    return FindSavedCloth(CreateOrGetSaves(), index, cloth);
}

ClothSaves SaveSystem::FindSavedCloth(const game::SaveData& saves, int index, CharacterPart_SO::Cloth cloth) {
    const auto found =
        std::find_if(saves.clothSaves.begin(), saves.clothSaves.end(), [&](const ClothSaves& entry) {
            return entry.index == index && entry.cloth == static_cast<int>(cloth);
        });
    // Slot 0 of MASK with both flags false, whatever slot was asked for; only the flags show that
    // the slot is not owned.
    return found != saves.clothSaves.end() ? *found : ClothSaves(0, 0, false, false);
}

void SaveSystem::SavePurchasedCar(int carIndex, int currentMoney, GameManager::PartStatus status) {
    // Takes every truck out of use first, so at most the one saved here ends up in use. It must
    // run before the record is loaded below: a copy taken earlier would bring the old equiped
    // flags back.
    ClearCars();
    game::SaveData saves = CreateOrGetSaves();
    saves.gold = currentMoney;
    const auto found = std::find_if(saves.fireTruckSaves.begin(), saves.fireTruckSaves.end(),
                                    [&](const FireTruckSaves& entry) { return entry.index == carIndex; });
    if (found != saves.fireTruckSaves.end()) {
        ApplyStatus(*found, status);
    } else {
        FireTruckSaves entry(0, false, false);
        ApplyStatus(entry, status);
        // The new entry is added even when the status raises no flag; it then reads as a truck
        // that can be bought.
        entry.index = carIndex;
        saves.fireTruckSaves.push_back(entry);
    }
    SaveData(saves);
}

void SaveSystem::SavePurchasedCloth(int clothIndex, CharacterPart_SO::Cloth cloth,
                                    GameManager::PartStatus status, int currentMoney) {
    game::SaveData saves = CreateOrGetSaves();
    saves.silver = currentMoney;
    const auto found =
        std::find_if(saves.clothSaves.begin(), saves.clothSaves.end(), [&](const ClothSaves& entry) {
            return entry.index == clothIndex && entry.cloth == static_cast<int>(cloth);
        });
    // Only the matching entry changes. Other clothes keep their equiped flags, unlike the trucks
    // in SavePurchasedCar, so an item worn before stays marked until ClearEquipement runs.
    if (found != saves.clothSaves.end()) {
        ApplyStatus(*found, status);
    } else {
        ClothSaves entry(clothIndex, static_cast<int>(cloth), false, false);
        ApplyStatus(entry, status);
        saves.clothSaves.push_back(entry);
    }
    SaveData(saves);
}

void SaveSystem::ClearCars() {
    game::SaveData saves = CreateOrGetSaves();
    for (FireTruckSaves& entry : saves.fireTruckSaves) {
        // Ownership stays: (true, true) becomes (true, false). With no other difference SaveData
        // stores this without flushing.
        entry.equiped = false;
    }
    SaveData(saves);
}

void SaveSystem::ClearEquipement() {
    game::SaveData saves = CreateOrGetSaves();
    // Covers all categories at once, so whatever should stay worn has to be saved as equipped
    // again afterwards.
    for (ClothSaves& entry : saves.clothSaves) {
        entry.equiped = false;
    }
    SaveData(saves);
}

void SaveSystem::SaveStandardCloth() {
    game::SaveData saves = CreateOrGetSaves();
    // Only an empty list gets the starting outfit, slot 0 of each of the seven categories, owned
    // and worn. A single existing entry is enough to skip it, so repeated calls add no duplicates
    // and do not put removed clothes back on.
    if (saves.clothSaves.empty()) {
        for (CharacterPart_SO::Cloth cloth :
             {CharacterPart_SO::TORSO, CharacterPart_SO::LEGS, CharacterPart_SO::OXIGEN_CYLINDER,
              CharacterPart_SO::HELMETS, CharacterPart_SO::MASK, CharacterPart_SO::GLOVES,
              CharacterPart_SO::BOOTS}) {
            AddClothToList(saves, ClothSaves(), cloth);
        }
    }
    SaveData(saves);
}

void SaveSystem::SaveStandardCar() {
    game::SaveData saves = CreateOrGetSaves();
    // The same guard as for the clothes: truck 0 is given, owned and in use, only while no truck
    // entry exists.
    if (saves.fireTruckSaves.empty()) {
        saves.fireTruckSaves.emplace_back(0, true, true);
    }
    SaveData(saves);
}

// Changes only the record passed in, leaving the caller to save it once after all additions. It
// does not look for an existing entry with the same slot; lookups would keep finding the earlier
// one.
void SaveSystem::AddClothToList(game::SaveData& saves, ClothSaves clothSave, CharacterPart_SO::Cloth cloth) {
    clothSave.index = 0;
    clothSave.cloth = static_cast<int>(cloth);
    clothSave.purchased = true;
    clothSave.equiped = true;
    saves.clothSaves.push_back(clothSave);
}

} // namespace game
