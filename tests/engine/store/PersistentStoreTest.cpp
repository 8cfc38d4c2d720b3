/*
 * Checks the key-value store kept in an SQLite file: what survives reopening, how kinds and keys
 * are treated, and what happens to files it cannot use. Tests that need a file work in a
 * ScratchDir and often end the scope of one store before opening another, so the second can only
 * know what reached the disk. Some go around the store and read, write or query the file directly.
 * LogCapture counts the messages, because a failure should be reported once and a normal opening
 * not at all.
 */
#include "engine/store/PersistentStore.h"

#include "ScratchDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace engine {
namespace {

using test::ScratchDir;

// Binary mode keeps every byte as it is, which the backup comparison depends on. A file that can't
// be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read or opened right after.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Recognises backups by the start of their name. The folder must exist, or the iterator throws,
// and the order of the result is unspecified, so callers sort when they compare more than one.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // SQLite creates a missing file but not a missing folder, so callers create the parent folder
    // first.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PersistentStore, ValuesOfEveryKindSurviveReopening) {
    const ScratchDir dir;
    const auto folder = dir.path() / "nested" / "data";
    {
        PersistentStore store;
        // Neither level of the folder exists yet, so opening has to create both.
        ASSERT_TRUE(store.Open(folder));
        EXPECT_EQ(store.FilePath(), folder / "prefs.sqlite3");
        EXPECT_TRUE(store.SetInt("coins", -250));
        EXPECT_TRUE(store.SetFloat("volume", 0.1f));
        EXPECT_TRUE(store.SetString("name", "Zoë \"Blaze\""));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetInt("overwritten", 1));
        EXPECT_TRUE(store.SetInt("overwritten", 2));
        EXPECT_TRUE(store.Save());
    }
    PersistentStore store;
    ASSERT_TRUE(store.Open(folder));
    EXPECT_EQ(store.GetInt("coins"), -250);
    // Exact comparison is right here: a float widened to a double for storage converts back to the
    // same float, even for 0.1f, which has no exact binary form.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "Zoë \"Blaze\"");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value and must not be mistaken for a missing key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("overwritten"), 2);
    EXPECT_FALSE(store.HasKey("never"));
    EXPECT_EQ(store.GetInt("never", 9), 9);
}

TEST(PersistentStore, ReadingAnotherKindGivesTheDefault) {
    const ScratchDir dir;
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    store.SetInt("level", 5);
    // The kind is stored with the value and nothing is converted: 5 written as an int is neither
    // 5.0 nor "5" to the other getters.
    EXPECT_EQ(store.GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    // Writing another kind under the same key replaces both value and kind, so the int getter now
    // falls back to its default.
    store.SetString("level", "five");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level"), "five");
    store.SetFloat("ratio", 2.0f);
    EXPECT_EQ(store.GetInt("ratio", 7), 7);
}

TEST(PersistentStore, FileIsThePrefsTableAnySqliteClientReads) {
    const ScratchDir dir;
    {
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("coins", 250);
        store.SetFloat("speed", 1.5f);
        store.SetString("name", "Ada");
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        files.push_back(entry.path().filename().string());
    }
    // Once the store is closed, no journal or other side file may remain next to the database.
    EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite3"});

    sqlite3* db = nullptr;
    // Opened read-only through plain SQLite, so the check can't change the file it inspects.
    ASSERT_EQ(sqlite3_open_v2((dir.path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    // Has no captures, so it converts to the function pointer that sqlite3_exec expects; the
    // target vector travels through the void pointer. Columns are joined with bars, as in
    // "coins|int|integer|250". A non-zero return would abort the query.
    const auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) {
            row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    // Filtering on tables leaves out the index that SQLite creates by itself for the text primary
    // key.
    ASSERT_EQ(sqlite3_exec(db, "SELECT sql FROM sqlite_schema WHERE type = 'table'", collect, &rows, nullptr),
              SQLITE_OK);
    // typeof shows how SQLite really stored each value, and the ordering makes the row sequence
    // predictable.
    ASSERT_EQ(sqlite3_exec(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", collect,
                           &rows, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The value column declares no type, so SQLite applies no conversion and integer, real and
    // text can share it.
    const std::vector<std::string> expected = {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                                               "CHECK (kind IN ('int','float','string')), "
                                               "value NOT NULL)",
                                               "coins|int|integer|250", "name|string|text|Ada",
                                               "speed|float|real|1.5"};
    EXPECT_EQ(rows, expected);
}

TEST(PersistentStore, OddKeysAreStoredVerbatim) {
    const ScratchDir dir;
    // Holds quotes, SQL fragments, wildcards, a parameter marker and an empty key. The explicit
    // length of 10 keeps the zero byte and the text after it; cut at that byte, the key would
    // collide with the plain "nul" at the end.
    const std::vector<std::string> keys = {"a'b; DROP TABLE prefs",
                                           "Robert'); DELETE FROM prefs; --",
                                           "\"quoted\"",
                                           "",
                                           "line\nbreak",
                                           "%",
                                           "_",
                                           "?1",
                                           "prefs",
                                           "feu 🔥",
                                           std::string("nul\0inside", 10),
                                           "nul"};
    {
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each key gets its own number, 100 plus its position, so two keys that were merged
            // would show up as a wrong value.
            ASSERT_TRUE(store.SetInt(keys[i], static_cast<int>(i) + 100)) << keys[i];
        }
        // As a pattern, "%" would match every key. Only the entry at position 5, holding 105, may
        // disappear.
        EXPECT_TRUE(store.DeleteKey("%"));
    }
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), keys[i] == "%" ? -1 : static_cast<int>(i) + 100) << keys[i];
    }
}

TEST(PersistentStore, DeleteKeyAndDeleteAllRemoveValues) {
    const ScratchDir dir;
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that doesn't exist counts as success.
    EXPECT_TRUE(store.DeleteKey("absent"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    // The emptied store must still accept writes.
    EXPECT_TRUE(store.SetInt("a", 3));
    EXPECT_EQ(store.GetInt("a"), 3);
}

TEST(PersistentStore, DamagedFileIsKeptAsideAndReplaced) {
    // A name for the failure trace and a function that leaves an unusable file at the given path.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const auto& file) {
             std::string garbage;
             for (int i = 0; i < 4096; ++i) {
                 // Since 37 is odd, 256 steps in a row give every byte value once. The sequence
                 // starts 11, 48, 85, which is not the start of an SQLite file.
                 garbage += static_cast<char>((i * 37 + 11) % 256);
             }
             WriteFile(file, garbage);
         }},
        {"short text", [](const auto& file) { WriteFile(file, "{\"coins\": 12}"); }},
        {"corrupt header",
         [](const auto& file) {
             {
                 // The inner scope closes the store before its file is read and altered, so the
                 // damage applies to a complete database.
                 PersistentStore store;
                 ASSERT_TRUE(store.Open(file.parent_path()));
                 store.SetInt("coins", 12);
             }
             std::string bytes = ReadFile(file);
             // SQLite files begin with a fixed 16-byte text. The replacement is also 16 bytes
             // long, so the size and everything after it stay the same.
             bytes.replace(0, 16, "not sqlite here!");
             WriteFile(file, bytes);
         }},
        {"corrupt table page",
         [](const auto& file) {
             {
                 PersistentStore store;
                 ASSERT_TRUE(store.Open(file.parent_path()));
                 // 200 values of 40 characters are 8000 bytes before keys and overhead, enough to
                 // push the file beyond two blocks of 4096 bytes.
                 for (int i = 0; i < 200; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(40, 'v'));
                 }
             }
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites bytes 4096 to 8191 only. The file header stays intact, so the damage
             // can't be seen from the start of the file.
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));
             WriteFile(file, bytes);
         }},
        {"other schema",
         [](const auto& file) {
             std::filesystem::create_directories(file.parent_path());
             // A sound database whose prefs table has the wrong columns; it is set aside like a
             // broken one.
             RunSql(file, "CREATE TABLE prefs(a INTEGER, b TEXT); INSERT INTO prefs VALUES (1, 'x')");
         }},
        {"unrelated tables",
         [](const auto& file) {
             std::filesystem::create_directories(file.parent_path());
             // Also sound, but without a prefs table. The store doesn't add its own table to a
             // foreign database.
             RunSql(file, "CREATE TABLE scores(v)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the backup count of one case out of the next.
        const ScratchDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        c.damage(file);
        // Read before the store opens, because opening moves this content away and puts a new file
        // in its place.
        const std::string damagedBytes = ReadFile(file);

        // Starts after the damage is done, so the line count below covers only the openings that
        // follow.
        LogCapture capture;
        {
            PersistentStore store;
            ASSERT_TRUE(store.Open(dir.path()));
            // Nothing is salvaged: even the case that had stored 12 under this key starts empty.
            EXPECT_FALSE(store.HasKey("coins"));
            EXPECT_TRUE(store.SetInt("coins", 99));
        }
        const auto backups = Backups(dir.path());
        ASSERT_EQ(backups.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps raw binary data out of the failure output.
        EXPECT_TRUE(ReadFile(backups[0]) == damagedBytes) << "the backup differs from the damaged file";
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(backups[0].string())) << capture.lines()[0];
        // The message must stay on one line, even if it includes text from SQLite.
        EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos) << capture.lines()[0];

        // The replacement is a normal file, so opening it again adds neither a log line nor a
        // backup.
        PersistentStore reopened;
        ASSERT_TRUE(reopened.Open(dir.path()));
        EXPECT_EQ(reopened.GetInt("coins"), 99);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(Backups(dir.path()).size(), 1u);
    }
}

TEST(PersistentStore, SecondDamageInTheSameSecondKeepsBothBackups) {
    const ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    WriteFile(file, std::string(600, 'x'));
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    // Releases the database before its file is overwritten.
    store.Close();
    // Different content from the first time, so a second backup that overwrote the first would
    // leave only one of the two strings.
    WriteFile(file, std::string(600, 'y'));
    ASSERT_TRUE(store.Open(dir.path()));
    std::vector<std::string> contents;
    for (const auto& backup : Backups(dir.path())) {
        contents.push_back(ReadFile(backup));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(600, 'x'), std::string(600, 'y')}));
}

TEST(PersistentStore, UnusableFolderFailsWithOneErrorAndAnswersDefaults) {
    const ScratchDir dir;
    WriteFile(dir.path() / "file", "not a folder");
    LogCapture capture;
    PersistentStore store;
    // A plain file stands where a parent folder is needed, so the folder can't be created.
    EXPECT_FALSE(store.Open(dir.path() / "file" / "data"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(store.IsOpen());
    // Without an open database, reads answer with the caller's default and writes report false;
    // none of them throws.
    EXPECT_EQ(store.GetInt("coins", 4), 4);
    EXPECT_EQ(store.GetString("name", "x"), "x");
    EXPECT_FALSE(store.SetInt("coins", 5));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.Save());
}

TEST(PersistentStore, NotANumberIsRefusedAndKeepsTheOldValue) {
    PersistentStore store;
    ASSERT_TRUE(store.OpenInMemory());
    store.SetFloat("speed", 2.0f);
    LogCapture capture;
    // SQLite turns NaN into NULL, which the value column forbids. The refusal must be logged once
    // and leave the earlier 2.0 in place.
    EXPECT_FALSE(store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    // Infinity is an ordinary REAL to SQLite and is stored and read back unchanged.
    EXPECT_TRUE(store.SetFloat("speed", std::numeric_limits<float>::infinity()));
    EXPECT_EQ(store.GetFloat("speed"), std::numeric_limits<float>::infinity());
}

} // namespace
} // namespace engine
