#pragma once

#include "game/missions/GameManager.h"
#include "game/progression/CharacterPart_SO.h"
#include "game/progression/SaveData.h"

#include <cstddef>

namespace game {

/// Operations over the save record in the persistent store. Nothing is cached here: every
/// operation reads the whole record, changes it and writes it back, so callers read a fresh record
/// right before they change one.
class SaveSystem {
public:
    /// Store key of the save record.
    static constexpr const char* kSavesKey = "Saves";
    /// Where the first unreadable save record is kept before a new one replaces it; later ones go to
    /// kBackupKey + ".2", ".3", ..., so no backup is ever overwritten.
    static constexpr const char* kBackupKey = "Saves.backup";
    /// Largest record read, in bytes. A full shop saves a few kilobytes; anything near this limit is
    /// not the game's writing, and parsing it on every operation would stall the game.
    static constexpr std::size_t kMaxRecordBytes = 64 * 1024;

    /// The stored record; a new one (0, 0, 0, 1, 0) is stored and returned when there is none. A
    /// stored value that is not a complete record (not text, over kMaxRecordBytes, not JSON, keys
    /// missing) is copied byte for byte to a free backup key with one warning line and replaced by
    /// a new record. Values the game cannot use are mended and stored so, with one warning: negative
    /// amounts read as 0, a level below 1 as 1, entries with a negative index or an unknown category
    /// are dropped.
    static game::SaveData CreateOrGetSaves();
    /// Stores the record as compact JSON under kSavesKey; a refused write is logged. A record that
    /// changes a balance, the level, experience or reputation, or adds an owned item, is also synced
    /// to the disk so that a power cut cannot take it back.
    static void SaveData(const game::SaveData& saves);

    /// The first truck entry with `index`; a fresh entry (0, false, false), not stored, when none.
    static FireTruckSaves FindFireTruckSaveByIndex(int index);
    /// The first clothing entry with `index` and `cloth`; a fresh entry (0, 0, false, false), not
    /// stored, when none.
    static ClothSaves FindSavedCloth(int index, CharacterPart_SO::Cloth cloth);
    /// FindSavedCloth on a record already read.
    static ClothSaves FindSavedCloth(const game::SaveData& saves, int index, CharacterPart_SO::Cloth cloth);

    /// Takes every truck out of use, sets gold to `currentMoney` and applies `status` to the truck
    /// at `carIndex`, adding an entry for it when it has none.
    static void SavePurchasedCar(int carIndex, int currentMoney, GameManager::PartStatus status);
    /// Sets silver to `currentMoney` and applies `status` to the (clothIndex, cloth) entry, adding
    /// it when missing. BOUGHT leaves `equiped` as it was; CAN_BUY changes no flag.
    static void SavePurchasedCloth(int clothIndex, CharacterPart_SO::Cloth cloth,
                                   GameManager::PartStatus status, int currentMoney);
    /// Clears `equiped` on every truck entry.
    static void ClearCars();
    /// Clears `equiped` on every clothing entry.
    static void ClearEquipement();
    /// Gives a record without clothing item 0 of every category, owned and worn; stores in any case.
    static void SaveStandardCloth();
    /// Gives a record without trucks truck 0, owned and in use; stores in any case.
    static void SaveStandardCar();

private:
    static void AddClothToList(game::SaveData& saves, ClothSaves clothSave, CharacterPart_SO::Cloth cloth);
};

} // namespace game
