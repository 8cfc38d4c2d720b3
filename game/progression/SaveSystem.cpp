/*
 * Keeps the player's progress as one JSON text in PlayerPrefs. There is no cached copy: each
 * public operation loads the whole record through CreateOrGetSaves, and those that change it write
 * the whole record back through SaveData. A record loaded before another operation has saved is
 * therefore stale, and storing it would undo that operation's change.
 */
#include "game/progression/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

/// A new player: no money, no reputation, level 1, no experience.
game::SaveData NewRecord() {
    return game::SaveData(0, 0, 0, 1, 0);
}

/// Sets the flags `status` asks for; flags are only ever raised here.
template <typename Entry> void ApplyStatus(Entry& entry, GameManager::PartStatus status) {
    // Any other status changes nothing, and BOUGHT does not lower an equiped flag that is already
    // set. Lowering is left to ClearCars and ClearEquipement.
    if (status == GameManager::EQUIPED) {
        entry.purchased = true;
        entry.equiped = true;
    } else if (status == GameManager::BOUGHT) {
        entry.purchased = true;
    }
}

} // namespace

game::SaveData SaveSystem::CreateOrGetSaves() {
    if (!engine::PlayerPrefs::HasKey(kSavesKey)) {
        game::SaveData saves = NewRecord();
        // Inside this class plain SaveData is the storing method, which is why the record type is
        // written game::SaveData.
        SaveData(saves);
        return saves;
    }
    const std::string text = engine::PlayerPrefs::GetString(kSavesKey);
    engine::RecordResult<game::SaveData> read = engine::FromJsonText<game::SaveData>(text);
    // A record that parses but lacks a key is also rejected, so a new field in JsonFields makes
    // older records count as unreadable.
    if (read && read.missingKeys.empty()) {
        return std::move(*read.value);
    }
    // A damaged record would otherwise be overwritten by the next save; keeping the text lets the
    // player's progress be recovered by hand.
    const std::string reason = read ? "missing " + read.missingKeys.front() : read.error;
    // The backup has a single key, so a later damaged record replaces an earlier backup.
    engine::PlayerPrefs::SetString(kBackupKey, text);
    engine::Log::Warning("Save record unreadable ({}); kept it under \"{}\" and started a new one", reason,
                         kBackupKey);
    game::SaveData saves = NewRecord();
    SaveData(saves);
    return saves;
}

void SaveSystem::SaveData(const game::SaveData& saves) {
    // A failed write is only logged; callers are not told.
    if (!engine::PlayerPrefs::SetString(kSavesKey, engine::ToJsonText(saves))) {
        engine::Log::Error("Save record could not be stored");
    }
}

FireTruckSaves SaveSystem::FindFireTruckSaveByIndex(int index) {
    const game::SaveData saves = CreateOrGetSaves();
    const auto found = std::find_if(saves.fireTruckSaves.begin(), saves.fireTruckSaves.end(),
                                    [&](const FireTruckSaves& entry) { return entry.index == index; });
    // The fallback carries index 0 whatever index was asked for, so a caller must judge by the
    // flags, not by the index.
    return found != saves.fireTruckSaves.end() ? *found : FireTruckSaves(0, false, false);
}

ClothSaves SaveSystem::FindSavedCloth(int index, CharacterPart_SO::Cloth cloth) {
    const game::SaveData saves = CreateOrGetSaves();
    const auto found =
        std::find_if(saves.clothSaves.begin(), saves.clothSaves.end(), [&](const ClothSaves& entry) {
            return entry.index == index && entry.cloth == static_cast<int>(cloth);
        });
    // The fallback has index 0 and cloth 0, which is also the number of MASK; only its false flags
    // show that nothing is owned.
    return found != saves.clothSaves.end() ? *found : ClothSaves(0, 0, false, false);
}

void SaveSystem::SavePurchasedCar(int carIndex, int currentMoney, GameManager::PartStatus status) {
    // Must come before the load below, because ClearCars stores its own change. A record loaded
    // earlier would bring the old equiped flags back when saved.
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
            // Both parts must match, since each category counts its slots from 0. Slot 2 of TORSO
            // is looked up as (2, 3) and, if absent, appended under that pair.
            return entry.index == clothIndex && entry.cloth == static_cast<int>(cloth);
        });
    if (found != saves.clothSaves.end()) {
        // Other entries keep their equiped flags, unlike in SavePurchasedCar, so pieces of several
        // categories can be in use together.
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
        // purchased stays set, so the trucks remain owned.
        entry.equiped = false;
    }
    SaveData(saves);
}

void SaveSystem::ClearEquipement() {
    game::SaveData saves = CreateOrGetSaves();
    // Covers all categories at once, not just one.
    for (ClothSaves& entry : saves.clothSaves) {
        entry.equiped = false;
    }
    SaveData(saves);
}

void SaveSystem::SaveStandardCloth() {
    game::SaveData saves = CreateOrGetSaves();
    // The starting outfit is given only to an empty list, so repeated calls add no duplicates. It
    // puts slot 0 of all seven categories in use.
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
    if (saves.fireTruckSaves.empty()) {
        // The first truck starts out both owned and in use.
        saves.fireTruckSaves.emplace_back(0, true, true);
    }
    SaveData(saves);
}

// Overwrites every field of the entry passed in and appends it without looking for a duplicate.
// Storing the record is left to the caller.
void SaveSystem::AddClothToList(game::SaveData& saves, ClothSaves clothSave, CharacterPart_SO::Cloth cloth) {
    clothSave.index = 0;
    clothSave.cloth = static_cast<int>(cloth);
    clothSave.purchased = true;
    clothSave.equiped = true;
    saves.clothSaves.push_back(clothSave);
}

} // namespace game
