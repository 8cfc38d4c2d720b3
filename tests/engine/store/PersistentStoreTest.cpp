/*
 * Runs PersistentStore against real SQLite files in scratch folders, and in memory where no file
 * is needed. A typical test writes through one store, lets its scope end so that the file is
 * closed, then examines the result through a second store, a raw SQLite connection or the plain
 * bytes. Other tests prepare a damaged, foreign or half-moved file first and check what Open makes
 * of it, which backups it leaves and how much it logs.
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

// Binary mode keeps the bytes unchanged for exact comparison. A file that can't be opened reads as
// an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent is created first because a ScratchDir path does not exist yet. The temporary stream
// closes at the end of its statement, so the bytes are in the file before the caller opens it
// again.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Matches by prefix, so a log kept beside a backup would be counted too. The order of the result
// is whatever the directory yields, and a missing folder throws.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// SQLite creates a missing file here but not a missing folder, so callers make the folder first. A
// failed ASSERT leaves only this helper; the calling test goes on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PersistentStore, ValuesOfEveryKindSurviveReopening) {
    const ScratchDir dir;
    // Two levels that do not exist yet, so Open has to create the whole chain.
    const auto folder = dir.path() / "nested" / "data";
    {
        PersistentStore store;
        ASSERT_TRUE(store.Open(folder));
        EXPECT_EQ(store.FilePath(), folder / "prefs.sqlite3");
        EXPECT_TRUE(store.SetInt("coins", -250));
        // 0.1 has no exact binary form, but a float widened to SQLite's 8-byte REAL and narrowed
        // again is unchanged, so the exact comparison after reopening holds.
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
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "Zoë \"Blaze\"");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("overwritten"), 2);
    EXPECT_FALSE(store.HasKey("never"));
    EXPECT_EQ(store.GetInt("never", 9), 9);
}

// A getter answers only for the kind last written and does not convert. Writing a key again
// replaces its kind along with its value: once "level" holds a string, GetInt falls back to -1.
TEST(PersistentStore, ReadingAnotherKindGivesTheDefault) {
    const ScratchDir dir;
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    store.SetInt("level", 5);
    EXPECT_EQ(store.GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    store.SetString("level", "five");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level"), "five");
    // A whole-number float is still a float: 2.0 is not handed out as the integer 2.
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
    // With the store closed, no journal or log may remain beside the main file.
    EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite3"});

    // Opened read-only, so a missing file is an error here instead of being created empty.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir.path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    // Callback for sqlite3_exec, called once per result row; having no captures, it converts to
    // the plain function pointer the C API takes. Columns are joined with "|", and returning 0
    // lets the query go on, since any other result aborts it.
    const auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) {
            row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    // Filtering on tables leaves out the index SQLite makes for the primary key. Both queries
    // append to the same vector, so the schema text comes first.
    ASSERT_EQ(sqlite3_exec(db, "SELECT sql FROM sqlite_schema WHERE type = 'table'", collect, &rows, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", collect,
                           &rows, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // SQLite keeps the text of the CREATE statement, so even different spacing in the column list
    // fails this. The value column has no declared type and therefore converts nothing: 250 stays
    // an integer, 1.5 a real and "Ada" text.
    const std::vector<std::string> expected = {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                                               "CHECK (kind IN ('int','float','string')), "
                                               "value NOT NULL)",
                                               "coins|int|integer|250", "name|string|text|Ada",
                                               "speed|float|real|1.5"};
    EXPECT_EQ(rows, expected);
}

TEST(PersistentStore, OddKeysAreStoredVerbatim) {
    const ScratchDir dir;
    // Holds quotes, SQL fragments, pattern characters and a parameter name, each of which would go
    // wrong if keys were pasted into a statement. The key with the NUL needs its explicit length
    // of 10, or it would be cut to "nul" and repeat the last entry.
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
        // Each key gets its own number, so two keys that collapsed into one would show up: the key
        // with the NUL holds 110 and plain "nul" holds 111.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(store.SetInt(keys[i], static_cast<int>(i) + 100)) << keys[i];
        }
        // As a LIKE pattern "%" would match every key. Only the key spelled that way may go, so it
        // alone reads back as -1.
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
    // True means that the delete ran without an error, not that a row was there.
    EXPECT_TRUE(store.DeleteKey("absent"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.SetInt("a", 3));
    EXPECT_EQ(store.GetInt("a"), 3);
}

// Each case leaves a different unusable file at the store's path. Open must still succeed with an
// empty store, keep the old file byte for byte under a backup name, and log exactly one line that
// names it.
TEST(PersistentStore, DamagedFileIsKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const auto& file) {
             std::string garbage;
             for (int i = 0; i < 4096; ++i) {
                 // A fixed pattern, so each run damages the file in the same way: it starts 11,
                 // 48, 85 and goes through all 256 byte values before repeating.
                 garbage += static_cast<char>((i * 37 + 11) % 256);
             }
             WriteFile(file, garbage);
         }},
        {"short text", [](const auto& file) { WriteFile(file, "{\"coins\": 12}"); }},
        {"corrupt header",
         [](const auto& file) {
             {
                 PersistentStore store;
                 ASSERT_TRUE(store.Open(file.parent_path()));
                 store.SetInt("coins", 12);
             }
             std::string bytes = ReadFile(file);
             // The replacement is exactly 16 bytes, the length of the signature that opens an
             // SQLite file, so everything behind it keeps its offset.
             bytes.replace(0, 16, "not sqlite here!");
             WriteFile(file, bytes);
         }},
        {"corrupt table page",
         [](const auto& file) {
             {
                 PersistentStore store;
                 ASSERT_TRUE(store.Open(file.parent_path()));
                 // Enough rows to push the file past its first two 4096-byte blocks, which the
                 // size check below relies on.
                 for (int i = 0; i < 200; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(40, 'v'));
                 }
             }
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites the second 4096-byte block and leaves the first alone. The header and
             // schema stay readable, so the damage shows only when the content behind them is
             // checked.
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));
             WriteFile(file, bytes);
         }},
        {"other schema",
         [](const auto& file) {
             std::filesystem::create_directories(file.parent_path());
             // A healthy database, but its prefs table has other columns, so it has to be set
             // aside like a corrupt one.
             RunSql(file, "CREATE TABLE prefs(a INTEGER, b TEXT); INSERT INTO prefs VALUES (1, 'x')");
         }},
        {"unrelated tables",
         [](const auto& file) {
             std::filesystem::create_directories(file.parent_path());
             // Also a valid database, this time without a prefs table.
             RunSql(file, "CREATE TABLE scores(v)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        c.damage(file);
        // Taken before Open, which moves the file away, so that the backup can be compared with
        // it.
        const std::string damagedBytes = ReadFile(file);

        // Starts after the damage is done, so lines logged by a store used to prepare the file are
        // not counted.
        LogCapture capture;
        {
            PersistentStore store;
            ASSERT_TRUE(store.Open(dir.path()));
            EXPECT_FALSE(store.HasKey("coins"));
            EXPECT_TRUE(store.SetInt("coins", 99));
        }
        const auto backups = Backups(dir.path());
        ASSERT_EQ(backups.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
        EXPECT_TRUE(ReadFile(backups[0]) == damagedBytes) << "the backup differs from the damaged file";
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(backups[0].string())) << capture.lines()[0];
        EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos) << capture.lines()[0];

        // The replacement must be a sound store: opening it again keeps the value 99 and adds
        // neither a log line nor a second backup.
        PersistentStore reopened;
        ASSERT_TRUE(reopened.Open(dir.path()));
        EXPECT_EQ(reopened.GetInt("coins"), 99);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(Backups(dir.path()).size(), 1u);
    }
}

// The two opens normally fall within one second, so a backup name made from the time alone would
// clash. If the second backup replaced the first, only the "y" content would be left.
TEST(PersistentStore, SecondDamageInTheSameSecondKeepsBothBackups) {
    const ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    WriteFile(file, std::string(600, 'x'));
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    store.Close();
    WriteFile(file, std::string(600, 'y'));
    ASSERT_TRUE(store.Open(dir.path()));
    std::vector<std::string> contents;
    for (const auto& backup : Backups(dir.path())) {
        contents.push_back(ReadFile(backup));
    }
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(600, 'x'), std::string(600, 'y')}));
}

TEST(PersistentStore, UnusableFolderFailsWithOneErrorAndAnswersDefaults) {
    const ScratchDir dir;
    WriteFile(dir.path() / "file", "not a folder");
    LogCapture capture;
    PersistentStore store;
    // "file" is a regular file, so no folder can be created below it. The failed Open logs once
    // and leaves the store closed, after which getters return the caller's default and writes
    // return false.
    EXPECT_FALSE(store.Open(dir.path() / "file" / "data"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(store.IsOpen());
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
    // SQLite turns a NaN into NULL, which the NOT NULL value column can't hold. The refusal has to
    // leave the earlier 2.0 in place, while infinity is an ordinary REAL and is accepted.
    EXPECT_FALSE(store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    EXPECT_TRUE(store.SetFloat("speed", std::numeric_limits<float>::infinity()));
    EXPECT_EQ(store.GetFloat("speed"), std::numeric_limits<float>::infinity());
}

// Writes `sql` through SQLite directly and leaves its commits in the write-ahead log beside `file`.
void RunSqlLeavingLog(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Normally the last connection to close copies the log into the main file and deletes it. This
    // setting prevents that, so the log outlives the close.
    ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    // Must run before `sql`: write-ahead mode sends its commits to the log, and an automatic
    // checkpoint of 0 keeps them from being copied to the main file as the log grows.
    EXPECT_EQ(
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// kind, SQL type and hex bytes of a row, or "" when absent.
std::string RawRow(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // hex() works on the bytes of a value, and a number is first turned into its digits, so the
    // integer 1030 gives 31303330.
    sqlite3_prepare_v2(db,
                       "SELECT kind || '/' || typeof(value) || '/' || hex(value) FROM prefs WHERE key = ?1",
                       -1, &statement, nullptr);
    // A length of -1 binds up to the first NUL, so a key with a NUL inside can't be looked up
    // here.
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // Copied into the string before the statement is finalized, because SQLite frees the
        // column text then.
        row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

TEST(PersistentStore, InspectAndCopyKeepAValueExactlyAsStored) {
    // `kind` is the label in the row, while `text` and `bytes` describe what is really stored; the
    // table does not force them to agree. A number counts the characters of its text form: 1030
    // has 4 bytes and 2.5 has 3, while the blob counts its 4 raw bytes.
    struct Case {
        const char* name;
        const char* insert;
        const char* kind;
        bool text;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"text", "INSERT INTO prefs VALUES ('v', 'string', 'gold 1030')", "string", true, 9},
        {"blob under string", "INSERT INTO prefs VALUES ('v', 'string', x'7B00FF7D')", "string", false, 4},
        {"number under string", "INSERT INTO prefs VALUES ('v', 'string', 1030)", "string", false, 4},
        {"text under int", "INSERT INTO prefs VALUES ('v', 'int', 'abc')", "int", true, 3},
        {"float", "INSERT INTO prefs VALUES ('v', 'float', 2.5)", "float", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        {
            // Opened once only to create the table that the raw INSERT needs.
            PersistentStore store;
            ASSERT_TRUE(store.Open(dir.path()));
        }
        RunSql(dir.path() / "prefs.sqlite3", c.insert);
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        const auto inspected = store.Inspect("v");
        ASSERT_TRUE(inspected.has_value());
        EXPECT_EQ(inspected->kind, c.kind);
        EXPECT_EQ(inspected->text, c.text);
        EXPECT_EQ(inspected->bytes, c.bytes);
        // The target already holds a string, so CopyKey must replace its kind and its value.
        EXPECT_TRUE(store.SetString("copy", "older value"));
        EXPECT_TRUE(store.CopyKey("v", "copy"));
        store.Close();
        const std::string original = RawRow(dir.path() / "prefs.sqlite3", "v");
        // RawRow returns an empty string for an absent row, so without this check two missing rows
        // would pass as equal.
        EXPECT_FALSE(original.empty());
        EXPECT_EQ(RawRow(dir.path() / "prefs.sqlite3", "copy"), original);
    }
    PersistentStore store;
    ASSERT_TRUE(store.OpenInMemory());
    EXPECT_FALSE(store.Inspect("absent").has_value());
    // A copy that finds no source reports failure and must not create the target.
    EXPECT_FALSE(store.CopyKey("absent", "copy"));
    EXPECT_FALSE(store.HasKey("copy"));
}

TEST(PersistentStore, MoveAsideCutShortIsFinishedWithTheLogBesideItsStore) {
    const ScratchDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    std::filesystem::create_directories(dir.path());
    RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
    RunSqlLeavingLog(file, "INSERT INTO prefs VALUES ('gold', 'int', 1030)");
    // Confirms that the log survived; without it the rest of the test would prove nothing about
    // keeping the two files together.
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3-wal"));
    // The state a kill leaves after the first rename: the store moved, its log still at the old name.
    const auto backup = dir.path() / "prefs.sqlite3.damaged-20240101-000000";
    std::filesystem::rename(file, backup);
    std::filesystem::remove(dir.path() / "prefs.sqlite3-shm");
    // The note holds the backup's file name and a newline, which tells the next Open which move
    // was under way.
    WriteFile(dir.path() / PersistentStore::kMoveAsideFileName, backup.filename().string() + "\n");

    LogCapture capture;
    {
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_FALSE(store.HasKey("gold"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / PersistentStore::kMoveAsideFileName));
    // The log must follow its store to the backup name. Left at the old name, it would lie beside
    // the new store, to which its commits do not belong.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3.damaged-20240101-000000-wal"));
    EXPECT_EQ(capture.Count("finished keeping a damaged store aside"), 1);
    // The row was committed only to the log, so finding it through the backup shows that SQLite
    // paired the two files again.
    EXPECT_EQ(RawRow(backup, "gold"), "int/integer/31303330");
}

TEST(PersistentStore, MoveNoteNamingAnotherPlaceIsIgnored) {
    const ScratchDir dir;
    {
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.SetInt("gold", 5));
    }
    // Includes a name that climbs out of the folder, one without the backup prefix and one with a
    // separator inside. Open must drop such a note and use the store as it is, so "gold" stays 5.
    // Since the note is deleted each time, each pass writes a new one.
    for (const char* name : {"../prefs.sqlite3.damaged-x", "elsewhere", "prefs.sqlite3.damaged-a/b", ""}) {
        SCOPED_TRACE(name);
        WriteFile(dir.path() / PersistentStore::kMoveAsideFileName, std::string(name) + "\n");
        LogCapture capture;
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_EQ(store.GetInt("gold"), 5);
        EXPECT_EQ(capture.Count("names no backup"), 1);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / PersistentStore::kMoveAsideFileName));
    }
}

TEST(PersistentStore, SaveLeavesEveryCommitInTheMainFile) {
    const ScratchDir dir;
    PersistentStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_TRUE(store.SetInt("gold", 1030));
    // The store stays open while its file is copied, because closing could itself empty the log
    // into the main file and hide a Save that had not.
    EXPECT_TRUE(store.Save());
    // Only the main file, as a power cut that lost the log would leave it.
    const ScratchDir copy;
    std::filesystem::create_directories(copy.path());
    std::filesystem::copy_file(dir.path() / "prefs.sqlite3", copy.path() / "prefs.sqlite3");
    EXPECT_EQ(RawRow(copy.path() / "prefs.sqlite3", "gold"), "int/integer/31303330");
}

} // namespace
} // namespace engine
