/*
 * Drives SaveSystem, which keeps the player's progress as one JSON text under a single PlayerPrefs
 * key. The usual path is to store a record, make one SaveSystem call, then look at the result in
 * two ways: as a parsed record from CreateOrGetSaves and as the raw text. The later tests feed in
 * records that cannot be parsed, which must be backed up and replaced by defaults, and records
 * that parse but hold unusable values, which must be mended in place. Tests that bring their own
 * PersistentStore route PlayerPrefs to it with Use and detach it again before the store goes out
 * of scope.
 */
#include "game/progression/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "support/TestWorld.h"

#include "engine/store/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <string>

using namespace engine;
using namespace game;

namespace {

// Pairs the raw stored text with a known record, so a test can tell a rewritten record from an
// untouched one.
class SaveSystemTest : public testing_support::WorldTest {
protected:
    // Goes around SaveSystem on purpose: CreateOrGetSaves may itself write defaults or a mended
    // record, so looking through it could change what is being checked.
    static std::string Stored() { return PlayerPrefs::GetString(SaveSystem::kSavesKey); }

    /// A record with trucks 0 (in use) and 1 (owned), and two clothing entries.
    static void StoreSample() {
        // The arguments are silver, gold, reputation, lvl and experience. All five numbers differ,
        // so two swapped fields would show up in a comparison.
        SaveData saves(10, 20, 30, 4, 50);
        saves.fireTruckSaves = {{0, true, true}, {1, true, false}};
        // Both entries share one category, so only the index tells them apart, and LEGS stays free
        // for lookups that must miss.
        saves.clothSaves = {{0, CharacterPart_SO::TORSO, true, true},
                            {1, CharacterPart_SO::TORSO, true, false}};
        // Replaces the whole record, which lets a loop call this again to start each case from the
        // same state.
        SaveSystem::SaveData(saves);
    }
};

// Compares the complete text because field names, their spelling and their order make up the
// stored format. Renaming a field such as "equiped" would leave records already on disk without a
// field the reader needs.
TEST_F(SaveSystemTest, FirstStartStoresTheExactDefaultText) {
    const SaveData saves = SaveSystem::CreateOrGetSaves();
    EXPECT_EQ(saves.lvl, 1);
    // Nothing was saved explicitly before this, so the text can only come from the read above,
    // which writes the defaults when it finds no record.
    EXPECT_EQ(Stored(), R"({"silver":0,"gold":0,"reputation":0,"lvl":1,"experience":0,)"
                        R"("fireTruckSaves":[],"clothSaves":[]})");
    SaveSystem::SaveStandardCar();
    SaveSystem::SaveStandardCloth();
    // The standard set is truck 0 plus one clothing entry with index 0 in each category from 0 to
    // 6. The entries appear in the order they were added (3, 4, 1, 2, 0, 5, 6), not sorted, so
    // changing that order changes the text.
    EXPECT_EQ(Stored(), R"({"silver":0,"gold":0,"reputation":0,"lvl":1,"experience":0,"fireTruckSaves":[)"
                        R"({"index":0,"purchased":true,"equiped":true}],"clothSaves":[)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":3},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":4},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":1},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":2},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":0},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":5},)"
                        R"({"index":0,"purchased":true,"equiped":true,"cloth":6}]})");
}

// All the sample values are in range, so the read must hand them back unmended.
TEST_F(SaveSystemTest, StoredRecordReadsBackWhole) {
    StoreSample();
    const SaveData saves = SaveSystem::CreateOrGetSaves();
    EXPECT_EQ(saves.silver, 10);
    EXPECT_EQ(saves.gold, 20);
    EXPECT_EQ(saves.reputation, 30);
    EXPECT_EQ(saves.lvl, 4);
    EXPECT_EQ(saves.experience, 50);
    // An assertion rather than an expectation, since the lines below index into the list and must
    // not run on a shorter one.
    ASSERT_EQ(saves.fireTruckSaves.size(), 2u);
    EXPECT_EQ(saves.fireTruckSaves[1].index, 1);
    EXPECT_FALSE(saves.fireTruckSaves[1].equiped);
    ASSERT_EQ(saves.clothSaves.size(), 2u);
    EXPECT_EQ(saves.clothSaves[1].cloth, CharacterPart_SO::TORSO);
}

// A failed lookup returns a zeroed entry instead of an error. Index 0 is also a real entry, so a
// caller cannot recognise a miss by the index; purchased being false is what keeps the result from
// passing as something owned.
TEST_F(SaveSystemTest, MissingEntriesGiveAFreshUnstoredEntry) {
    StoreSample();
    const std::string before = Stored();
    const FireTruckSaves truck = SaveSystem::FindFireTruckSaveByIndex(5);
    EXPECT_EQ(truck.index, 0);
    EXPECT_FALSE(truck.purchased);
    EXPECT_FALSE(truck.equiped);
    // Clothing 1 exists, but as TORSO. The lookup has to match index and category together to miss
    // here.
    const ClothSaves cloth = SaveSystem::FindSavedCloth(1, CharacterPart_SO::LEGS);
    EXPECT_EQ(cloth.index, 0);
    EXPECT_EQ(cloth.cloth, 0);
    EXPECT_FALSE(cloth.purchased);
    // Equal text shows that a lookup which misses does not add the blank entry to the record.
    EXPECT_EQ(Stored(), before);

    // Counter-check with entries that do exist, so a lookup that missed on everything could not
    // pass.
    EXPECT_TRUE(SaveSystem::FindFireTruckSaveByIndex(1).purchased);
    EXPECT_EQ(SaveSystem::FindSavedCloth(1, CharacterPart_SO::TORSO).index, 1);
}

// Buying with BOUGHT clears equiped on the whole list, truck 0 included, and leaves the new truck
// out of use as well. No truck is in use until one is saved as EQUIPED.
TEST_F(SaveSystemTest, BuyingATruckTakesEveryTruckOutOfUse) {
    StoreSample();
    SaveSystem::SavePurchasedCar(2, 1500, GameManager::BOUGHT);
    const SaveData saves = SaveSystem::CreateOrGetSaves();
    // The amount passed in is the new balance, not a price: gold goes from 20 to 1500, not to 1520
    // or below zero.
    EXPECT_EQ(saves.gold, 1500);
    ASSERT_EQ(saves.fireTruckSaves.size(), 3u);
    for (const FireTruckSaves& entry : saves.fireTruckSaves) {
        EXPECT_FALSE(entry.equiped) << entry.index;
    }
    EXPECT_EQ(saves.fireTruckSaves[2].index, 2);
    EXPECT_TRUE(saves.fireTruckSaves[2].purchased);
}

// For clothing the flags can only be raised: CAN_BUY changes nothing, BOUGHT sets purchased, and
// EQUIPED sets both. Trucks treat equiped differently, so the second half of the loop does not use
// that column of the table.
TEST_F(SaveSystemTest, StatusSetsFlagsAndNeverClearsPurchased) {
    struct Case {
        GameManager::PartStatus status;
        int entryIndex; // 0: owned and in use, 1: owned, 7: no entry yet
        bool purchased;
        bool equiped;
    };
    // The flags are those expected after the call. For example, {CAN_BUY, 1} starts as owned and
    // must still be owned, while {BOUGHT, 0} starts in use and, for clothing, stays in use.
    const Case cases[] = {
        {GameManager::CAN_BUY, 7, false, false}, {GameManager::BOUGHT, 7, true, false},
        {GameManager::EQUIPED, 7, true, true},   {GameManager::CAN_BUY, 1, true, false},
        {GameManager::CAN_BUY, 0, true, true},   {GameManager::BOUGHT, 0, true, true},
        {GameManager::EQUIPED, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " entry " << c.entryIndex);
        // Each case changes the record, so without this reset the entry 7 added by the first case
        // would already exist in the second.
        StoreSample();
        SaveSystem::SavePurchasedCloth(c.entryIndex, CharacterPart_SO::TORSO, c.status, 99);
        const ClothSaves cloth = SaveSystem::FindSavedCloth(c.entryIndex, CharacterPart_SO::TORSO);
        EXPECT_EQ(cloth.index, c.entryIndex);
        EXPECT_EQ(cloth.cloth, CharacterPart_SO::TORSO);
        EXPECT_EQ(cloth.purchased, c.purchased);
        EXPECT_EQ(cloth.equiped, c.equiped);
        const SaveData saves = SaveSystem::CreateOrGetSaves();
        // Clothing is paid for in silver: 10 is replaced by the 99 passed in, and gold keeps its
        // 20.
        EXPECT_EQ(saves.silver, 99);
        EXPECT_EQ(saves.gold, 20);
        // An unknown entry is appended whatever the status, even CAN_BUY, so the list grows from 2
        // to 3. Entries 0 and 1 are updated in place.
        EXPECT_EQ(saves.clothSaves.size(), c.entryIndex == 7 ? 3u : 2u);

        StoreSample();
        SaveSystem::SavePurchasedCar(c.entryIndex, 5, c.status);
        const FireTruckSaves truck = SaveSystem::FindFireTruckSaveByIndex(c.entryIndex);
        EXPECT_EQ(truck.purchased, c.purchased);
        // Every truck is taken out of use first, so the status alone decides. With {BOUGHT, 0} the
        // clothing entry stays in use, but truck 0 does not.
        EXPECT_EQ(truck.equiped, c.status == GameManager::EQUIPED);
    }
}

// Index and category together identify a clothing entry. Matching on the index alone would
// overwrite the TORSO entry here instead of adding a third one.
TEST_F(SaveSystemTest, SameIndexInAnotherCategoryIsAnotherEntry) {
    StoreSample();
    SaveSystem::SavePurchasedCloth(0, CharacterPart_SO::LEGS, GameManager::BOUGHT, 0);
    EXPECT_TRUE(SaveSystem::FindSavedCloth(0, CharacterPart_SO::LEGS).purchased);
    EXPECT_TRUE(SaveSystem::FindSavedCloth(0, CharacterPart_SO::TORSO).equiped);
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().clothSaves.size(), 3u);
}

// Taking things out of use must not cost the player what was bought, so purchased is checked
// beside equiped on every entry.
TEST_F(SaveSystemTest, ClearingTakesEverythingOutOfUseAndKeepsOwnership) {
    StoreSample();
    SaveSystem::ClearEquipement();
    SaveSystem::ClearCars();
    const SaveData saves = SaveSystem::CreateOrGetSaves();
    for (const ClothSaves& entry : saves.clothSaves) {
        EXPECT_TRUE(entry.purchased);
        EXPECT_FALSE(entry.equiped);
    }
    for (const FireTruckSaves& entry : saves.fireTruckSaves) {
        EXPECT_TRUE(entry.purchased);
        EXPECT_FALSE(entry.equiped);
    }
}

// Having any entry at all counts as being equipped, even one that is neither owned nor in use. The
// standard items are then left out, yet the record is still written.
TEST_F(SaveSystemTest, StandardEquipmentIsOnlyAddedToEmptyListsButAlwaysStored) {
    SaveData saves(0, 0, 0, 1, 0);
    saves.fireTruckSaves = {{3, false, false}};
    saves.clothSaves = {{2, CharacterPart_SO::BOOTS, false, false}};
    // The trailing space still parses, but SaveSystem would not write it. Its absence at the end
    // proves that the record was stored again even though its content did not change.
    PlayerPrefs::SetString(SaveSystem::kSavesKey, ToJsonText(saves) + " ");
    SaveSystem::SaveStandardCloth();
    SaveSystem::SaveStandardCar();
    EXPECT_EQ(Stored(), ToJsonText(saves));
}

// Each text fails for a reason of its own: cut short, not JSON, no clothing list, a truck entry
// without its flags, a string where a number belongs, a number too big for int (5000000000 against
// 2147483647), and an array at the top level. Nothing is salvaged from them: most contain gold 9,
// yet the game reads 0.
TEST_F(SaveSystemTest, DamagedRecordIsKeptAsideAndReplaced) {
    const std::string damaged[] = {
        R"({"silver":5,"gold":9)",
        R"(not json)",
        R"({"silver":5,"gold":9,"reputation":0,"lvl":1,"experience":0,"fireTruckSaves":[]})",
        R"({"silver":5,"gold":9,"reputation":0,"lvl":1,"experience":0,"fireTruckSaves":[{"index":0}],)"
        R"("clothSaves":[]})",
        R"({"silver":"5","gold":9,"reputation":0,"lvl":1,"experience":0,"fireTruckSaves":[],"clothSaves":[]})",
        R"({"silver":5000000000,"gold":9,"reputation":0,"lvl":1,"experience":0,"fireTruckSaves":[],)"
        R"("clothSaves":[]})",
        R"([])",
    };
    // Backups pile up across the loop, so the key depends on how many came before: the first text
    // goes under the plain key, the second under the key with ".2", and the seventh under the one
    // with ".7".
    int backups = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString(SaveSystem::kSavesKey, text);
        // Created anew for each text, so the count of one message below applies to this record
        // alone.
        LogCapture log;
        const SaveData saves = SaveSystem::CreateOrGetSaves();
        EXPECT_EQ(saves.gold, 0);
        EXPECT_EQ(saves.lvl, 1);
        // Each damaged record gets a key of its own; the earlier ones stay as they were.
        const std::string backupKey = ++backups == 1
                                          ? std::string(SaveSystem::kBackupKey)
                                          : SaveSystem::kBackupKey + ("." + std::to_string(backups));
        EXPECT_EQ(PlayerPrefs::GetString(backupKey), text);
        // The message has to name the key, since otherwise nobody reading the log could tell which
        // backup holds the lost record.
        EXPECT_TRUE(log.Contains(backupKey));
        // The replacement is stored at once, so the next read finds a sound record and makes no
        // further backup.
        EXPECT_EQ(Stored(), ToJsonText(SaveData(0, 0, 0, 1, 0)));
        EXPECT_EQ(log.Count("Save record unreadable"), 1);
    }
}

// Guards against backing up or logging on an ordinary load, which would fill the store with copies
// of good records.
TEST_F(SaveSystemTest, ReadableRecordLeavesNoBackup) {
    StoreSample();
    LogCapture log;
    SaveSystem::CreateOrGetSaves();
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveSystem::kBackupKey));
    EXPECT_TRUE(log.lines().empty());
}

// The first damaged record is likely to hold the real progress, so a later one must take a new key
// instead of replacing it.
TEST_F(SaveSystemTest, EarlierBackupsAreNeverOverwritten) {
    const std::string first = R"({"silver":5,"gold":1030)";
    const std::string second = "second damaged";
    PlayerPrefs::SetString(SaveSystem::kSavesKey, first);
    SaveSystem::CreateOrGetSaves();
    PlayerPrefs::SetString(SaveSystem::kSavesKey, second);
    SaveSystem::CreateOrGetSaves();
    EXPECT_EQ(PlayerPrefs::GetString(SaveSystem::kBackupKey), first);
    EXPECT_EQ(PlayerPrefs::GetString(std::string(SaveSystem::kBackupKey) + ".2"), second);
}

// Covers rows that are not a plain text of acceptable size. The backup has to copy the row itself,
// kind and bytes included, because passing it through a string could change or lose the value.
TEST_F(SaveSystemTest, RecordOfAnotherKindOrOverTheLimitIsKeptByteForByte) {
    SaveData big(0, 1030, 0, 1, 0);
    // Adds entries until the text is just past the limit, at most one entry beyond it. Each index
    // is the current list size, so the record is valid in everything but its length.
    while (ToJsonText(big).size() <= SaveSystem::kMaxRecordBytes) {
        big.clothSaves.emplace_back(static_cast<int>(big.clothSaves.size()), CharacterPart_SO::BOOTS, true,
                                    false);
    }
    struct Case {
        const char* name;
        std::string sql;
    };
    // Two rows have a numeric kind, one holds a blob under the kind 'string', and the last is
    // proper JSON that is merely too long. Raw SQL is used because SaveSystem itself writes only
    // JSON text.
    const Case cases[] = {
        {"int", "INSERT INTO prefs VALUES ('Saves', 'int', 1030)"},
        {"float", "INSERT INTO prefs VALUES ('Saves', 'float', 10.5)"},
        {"blob", "INSERT INTO prefs VALUES ('Saves', 'string', x'7B22676F6C64223A313033307D')"},
        {"over the limit", "INSERT INTO prefs VALUES ('Saves', 'string', '" + ToJsonText(big) + "')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case means no earlier backup exists, so the copy lands under
        // the plain backup key.
        const test::ScratchDir dir;
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        // Opening once creates the file with its prefs table. The store is closed again before
        // sqlite3 opens the same file, so only one connection is using it at a time.
        store.Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / PersistentStore::kFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(store.Open(dir.path()));
        PlayerPrefs::Use(&store);
        // Taken before the read, because the read replaces this row with the default record.
        const auto before = store.Inspect(SaveSystem::kSavesKey);
        ASSERT_TRUE(before.has_value());

        LogCapture log;
        const SaveData saves = SaveSystem::CreateOrGetSaves();
        EXPECT_EQ(saves.gold, 0);
        EXPECT_EQ(log.Count("Save record unreadable"), 1);
        const auto kept = store.Inspect(SaveSystem::kBackupKey);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->kind, before->kind);
        EXPECT_EQ(kept->text, before->text);
        EXPECT_EQ(kept->bytes, before->bytes);
        // The backup must also work through the typed getter, not just look the same when
        // inspected.
        if (before->kind == "int") {
            EXPECT_EQ(store.GetInt(SaveSystem::kBackupKey), 1030);
        }
        EXPECT_EQ(Stored(), ToJsonText(SaveData(0, 0, 0, 1, 0)));
        // The store is a local of this pass. PlayerPrefs must let go of it here, or it would go on
        // pointing at a destroyed object.
        PlayerPrefs::Use(nullptr);
    }
}

// These records parse, so they are corrected instead of discarded: negative amounts become 0,
// level 0 becomes 1, entries with an impossible index or category are dropped, and the rest of the
// progress is kept.
TEST_F(SaveSystemTest, ValuesTheGameCannotUseAreMendedOnceAndSavedSo) {
    struct Case {
        const char* name;
        std::function<void(SaveData&)> damage;
        std::function<void(SaveData&)> mend;
    };
    // An empty mend means the entry added by the damage must vanish. Category 7 is one past the
    // highest in the standard set, which runs from 0 to 6.
    const Case cases[] = {
        {"negative gold", [](SaveData& s) { s.gold = -50; }, [](SaveData& s) { s.gold = 0; }},
        {"lowest gold", [](SaveData& s) { s.gold = std::numeric_limits<int>::min(); },
         [](SaveData& s) { s.gold = 0; }},
        {"negative silver, experience and reputation",
         [](SaveData& s) {
             s.silver = -1;
             s.experience = -7;
             s.reputation = -3;
         },
         [](SaveData& s) {
             s.silver = 0;
             s.experience = 0;
             s.reputation = 0;
         }},
        {"level 0", [](SaveData& s) { s.lvl = 0; }, [](SaveData& s) { s.lvl = 1; }},
        {"unknown category", [](SaveData& s) { s.clothSaves.emplace_back(0, 7, true, true); },
         [](SaveData&) {}},
        {"negative category", [](SaveData& s) { s.clothSaves.emplace_back(0, -1, true, true); },
         [](SaveData&) {}},
        {"negative clothing index",
         [](SaveData& s) { s.clothSaves.emplace_back(-2, CharacterPart_SO::MASK, true, true); },
         [](SaveData&) {}},
        {"negative truck index", [](SaveData& s) { s.fireTruckSaves.emplace_back(-1, true, true); },
         [](SaveData&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData sound(10, 20, 30, 4, 50);
        sound.fireTruckSaves = {{0, true, true}};
        sound.clothSaves = {{0, CharacterPart_SO::TORSO, true, true}};
        SaveData damaged = sound;
        c.damage(damaged);
        // Starts from the sound record, not the damaged one, so mend only states what differs from
        // the original.
        SaveData expected = sound;
        c.mend(expected);
        PlayerPrefs::SetString(SaveSystem::kSavesKey, ToJsonText(damaged));

        LogCapture log;
        const SaveData read = SaveSystem::CreateOrGetSaves();
        EXPECT_EQ(ToJsonText(read), ToJsonText(expected));
        EXPECT_EQ(Stored(), ToJsonText(expected));
        EXPECT_EQ(log.Count("Save record mended"), 1);
        // A second read must find nothing left to correct. The log still holds one line, which
        // shows that the mended record was stored and not just returned.
        SaveSystem::CreateOrGetSaves();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(PlayerPrefs::HasKey(SaveSystem::kBackupKey));
    }
}

// Shows that a save reaches the database file itself and does not wait in SQLite's write-ahead
// log.
TEST_F(SaveSystemTest, ProgressIsSyncedToTheMainFile) {
    const test::ScratchDir dir;
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    PlayerPrefs::Use(&store);
    SaveSystem::SaveStandardCar();
    SaveSystem::SavePurchasedCar(2, 1500, GameManager::BOUGHT);
    // Only the main file, as a power cut that lost the write-ahead log would leave it.
    const test::ScratchDir copy;
    std::filesystem::create_directories(copy.path());
    // Copied while the first store is still open. Closing it could move the log into the main file
    // and hide a save that had not been synced.
    std::filesystem::copy_file(dir.path() / PersistentStore::kFileName,
                               copy.path() / PersistentStore::kFileName);
    PlayerPrefs::Use(nullptr);
    PersistentStore copied;
    ASSERT_TRUE(copied.Open(copy.path()));
    PlayerPrefs::Use(&copied);
    const SaveData saves = SaveSystem::CreateOrGetSaves();
    EXPECT_EQ(saves.gold, 1500);
    ASSERT_EQ(saves.fireTruckSaves.size(), 2u);
    // The list holds the standard truck 0 first, so the bought truck 2 is at position 1.
    EXPECT_TRUE(saves.fireTruckSaves[1].purchased);
    // Both stores are locals, so PlayerPrefs is detached before either is destroyed.
    PlayerPrefs::Use(nullptr);
}

} // namespace
