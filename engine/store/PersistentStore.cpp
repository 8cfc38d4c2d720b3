/*
 * Keeps typed key-value settings in a one-table SQLite file and puts a damaged file aside rather
 * than deleting it. Opening runs in a fixed order: finish any interrupted move, open and verify
 * the database, move it away and start afresh if it is damaged, then prepare the statements that
 * later calls reuse. Reads and writes go through helpers that bind, step once and reset a shared
 * statement. A stored value carries its kind, and a getter that asks for another kind gets its
 * default. An open database handle is the sign that the store is usable, so operations test it
 * before they touch a statement.
 */
#include "engine/store/PersistentStore.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps a value as it was bound: the string "12"
// stays text and the int 12 stays an integer. The getters check that storage type. CheckSchema
// lists the same columns, so a change here must be made there too, or new stores will be judged
// damaged on their next open.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";
// A key has one row, so saving under another kind replaces both kind and value. After an int is
// overwritten by a string, reading the key as an int gives the default.
constexpr const char* kUpsert = "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kExists = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// The cast to BLOB makes length count bytes instead of characters: a two-byte UTF-8 letter counts
// as 2, and the integer 123 counts as 3 because it is cast through its text form.
constexpr const char* kInspect =
    "SELECT kind, typeof(value), length(CAST(value AS BLOB)) FROM prefs WHERE key = ?1";
// One statement copies kind and value together, so the value never passes through a C++ type. The
// WHERE clause also keeps SQLite's parser from reading ON CONFLICT as the ON of a join.
constexpr const char* kCopy = "INSERT INTO prefs(key, kind, value) SELECT ?2, kind, value FROM prefs WHERE "
                              "key = ?1 ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = "
                              "excluded.value";

// Companion files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    // A failed open can still hand back a connection that needs closing, so this also runs on
    // handles that never became usable. The v2 call defers the release if a statement is still
    // alive instead of refusing to close.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Leaves the statement reset and unbound however the caller returns, ready for its next use.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // Reads stop at their first row, which leaves the statement active and its read
        // transaction open. The reset ends both; without it a later checkpoint could be held back
        // and the next bind on this statement would fail.
        sqlite3_reset(statement_);
        // Text is bound without a copy, so the bindings must go before the caller's buffers do.
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC makes SQLite keep the caller's pointer, so the text must outlive the StatementUse
// around the call. The length is passed explicitly because a view need not end in a null byte.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so empty views get a real (empty) buffer.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// The view points into SQLite's own buffer and dies at the next step, reset or finalise, so
// callers copy it before their StatementUse ends. The text is fetched before its byte count, so
// that the count belongs to the UTF-8 form. NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr
               ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string_view();
}

// Damaged lets Open move the file away and start a new one. Failed covers causes such as a lock or
// missing permission, where the data may be intact, so the files stay where they are.
enum class OpenOutcome { Ready, Damaged, Failed };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Failed;
    Database db;
    std::string reason;
};

bool IsDamageCode(int rc) {
    // Extended result codes keep the primary code in their low byte: 267, a variant of
    // SQLITE_CORRUPT, gives 267 & 0xff = 11, which is SQLITE_CORRUPT itself.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Must run while the connection is still open, since the message is read from it and copied here.
// Without a connection the generic text for the code is used.
OpenResult Fail(sqlite3* db, int rc) {
    OpenResult result;
    result.outcome = IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    result.reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return result;
}

OpenResult Damaged(std::string reason) {
    // SQLite's integrity reports span lines and can be long; the warning must stay one short line.
    constexpr std::size_t kMaxReason = 160;
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    // A 200-byte reason ends up as 163 bytes: the first 160 and three dots.
    if (reason.size() > kMaxReason) {
        reason.resize(kMaxReason);
        reason += "...";
    }
    OpenResult result;
    result.outcome = OpenOutcome::Damaged;
    result.reason = std::move(reason);
    return result;
}

// The length test comes first because the comparison looks at a.size() bytes only and would
// otherwise accept a mere prefix. Empty views return before the call, as their data pointer may be
// null.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           (a.empty() || sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0);
}

enum class SchemaState { Matches, Absent, Wrong };

// The default state is Wrong with no reason, and that is also what a failed query returns. Callers
// must therefore test rc before they look at the state.
struct SchemaCheck {
    SchemaState state = SchemaState::Wrong;
    std::string reason;
};

// Compares the column layout with the one table this store writes; rc reports a failed query.
SchemaCheck CheckSchema(sqlite3* db, int& rc) {
    struct Column {
        std::string_view name;
        std::string_view type;
        bool notNull;
        bool primaryKey;
    };
    // The key column is listed as nullable because table_info reports only a declared NOT NULL,
    // and the table gives its primary key none.
    constexpr Column expected[] = {
        {"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", true, false}};
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    const Statement info(raw);
    if (rc != SQLITE_OK) {
        return {};
    }
    std::size_t count = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        // Guards the array index below: a fourth row would read past the three expected columns.
        if (count >= std::size(expected)) {
            // The query itself worked, so rc goes back to SQLITE_OK. Left at SQLITE_ROW, it would
            // make the caller report a failed open instead of a damaged store.
            rc = SQLITE_OK;
            return {SchemaState::Wrong, "the prefs table has extra columns"};
        }
        const Column& want = expected[count++];
        // In a table_info row, column 1 is the name, 2 the declared type, 3 the NOT NULL flag and
        // 5 the position in the primary key, which is 0 for other columns. A NOT NULL beyond the
        // expected ones is tolerated, while the primary key must match exactly.
        const bool notNull = sqlite3_column_int(info.get(), 3) != 0;
        const bool primaryKey = sqlite3_column_int(info.get(), 5) != 0;
        if (ColumnText(info.get(), 1) != want.name ||
            !EqualsIgnoringCase(ColumnText(info.get(), 2), want.type) || (want.notNull && !notNull) ||
            primaryKey != want.primaryKey) {
            rc = SQLITE_OK;
            return {SchemaState::Wrong,
                    fmt::format("the prefs table has an unexpected column '{}'", ColumnText(info.get(), 1))};
        }
    }
    if (rc != SQLITE_DONE) {
        return {};
    }
    rc = SQLITE_OK;
    if (count == 0) {
        return {SchemaState::Absent, {}};
    }
    if (count != std::size(expected)) {
        return {SchemaState::Wrong, "the prefs table is missing columns"};
    }
    return {SchemaState::Matches, {}};
}

// Runs a one-value query; rc reports failure.
std::string QueryText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc != SQLITE_OK) {
        return {};
    }
    // A query without any row leaves SQLITE_DONE in rc, which callers treat as a failure like any
    // other code but SQLITE_OK.
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        return {};
    }
    rc = SQLITE_OK;
    return std::string(ColumnText(statement.get(), 0));
}

// The local handle closes the connection on every early return, so only a Ready result carries
// one. That lets Open rename the files of a damaged store with no connection of its own still on
// them.
OpenResult OpenDatabase(const std::string& name, bool inMemory) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        return Fail(raw, rc);
    }
    // A second game instance may hold the lock briefly while it writes.
    sqlite3_busy_timeout(raw, 2000);
    // Only reads until the file is known to be a store, so a damaged file is kept aside unchanged.
    const std::string integrity = QueryText(raw, "PRAGMA quick_check", rc);
    // A file that is not a database usually shows up here and not at the open above, because
    // SQLite reads the file's header only when a query first needs it.
    if (rc != SQLITE_OK) {
        return Fail(raw, rc);
    }
    if (integrity != "ok") {
        return Damaged("integrity check failed: " + integrity);
    }
    const SchemaCheck schema = CheckSchema(raw, rc);
    if (rc != SQLITE_OK) {
        return Fail(raw, rc);
    }
    if (schema.state == SchemaState::Wrong) {
        return Damaged(schema.reason);
    }
    // A missing table is fine only in a database with no objects at all, such as a file just
    // created. If anything else is in it, it belongs to something else and is kept aside rather
    // than written to. The count is compared as text because QueryText returns text.
    if (schema.state == SchemaState::Absent) {
        const std::string objects = QueryText(raw, "SELECT count(*) FROM sqlite_schema", rc);
        if (rc != SQLITE_OK) {
            return Fail(raw, rc);
        }
        if (objects != "0") {
            return Damaged("it holds other tables and no prefs table");
        }
    }
    // WAL keeps every commit atomic without a disk flush per write, which would stall frames on a
    // phone; the companion files it uses are removed again when the store closes.
    const char* setup =
        inMemory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL";
    // Switching to WAL writes to the file, so this has to stay below the checks.
    if ((rc = sqlite3_exec(raw, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(raw, rc);
    }
    if (schema.state == SchemaState::Absent &&
        (rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(raw, rc);
    }
    OpenResult result;
    result.outcome = OpenOutcome::Ready;
    result.db = std::move(db);
    return result;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// An error while looking, such as a denied directory, counts as not existing.
bool ExistsQuietly(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

// Renames whatever of the store's files is still at its own name to the backup's name.
bool MoveFiles(const std::filesystem::path& file, const std::filesystem::path& backup, std::string& error) {
    std::error_code ec;
    if (ExistsQuietly(file)) {
        std::filesystem::rename(file, backup, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (ExistsQuietly(companion)) {
            std::filesystem::rename(companion, WithSuffix(backup, suffix), ec);
            if (ec) {
                error = fmt::format("{} could not be moved: {}", companion.string(), ec.message());
                return false;
            }
        }
    }
    return true;
}

// The note is written whole under a temporary name and renamed, so it is either absent or complete.
bool WriteMoveNote(const std::filesystem::path& note, const std::filesystem::path& backup,
                   std::string& error) {
    const std::filesystem::path temporary = WithSuffix(note, ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Only the file name is stored; InterruptedMove joins it to the store's folder again.
        out << backup.filename().string() << '\n';
        // Flushing before the test brings write errors, such as a full disk, to light before the
        // rename. The enclosing block then closes the file.
        out.flush();
        if (!out) {
            error = "the note of the move could not be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, note, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

// Renames the damaged file and its companions to a name no earlier backup uses. Never deletes. The
// renames are several steps; the note beside them lets the next Open finish a move a crash cut short,
// so a database never parts from the write-ahead log that holds its last commits.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
    std::filesystem::path backup = WithSuffix(file, ".damaged-" + stamp);
    // The stamp has a resolution of one second, so a second backup within it gets "-2", the next
    // "-3" and so on. The log's name is tested too, because a rename onto an existing file could
    // replace it.
    for (int n = 2; ExistsQuietly(backup) || ExistsQuietly(WithSuffix(backup, "-wal")); ++n) {
        backup = WithSuffix(file, fmt::format(".damaged-{}-{}", stamp, n));
    }
    const std::filesystem::path note = file.parent_path() / PersistentStore::kMoveAsideFileName;
    // The note has to be in place before the first rename, or a crash between the renames would
    // leave nothing to resume from. If a rename fails the note stays, and the next Open tries
    // again with the same name.
    if (!WriteMoveNote(note, backup, error) || !MoveFiles(file, backup, error)) {
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::remove(note, ec);
    return backup;
}

// The backup a cut-short move was heading for, when the note names one plainly beside the store.
std::optional<std::filesystem::path> InterruptedMove(const std::filesystem::path& file) {
    const std::filesystem::path note = file.parent_path() / PersistentStore::kMoveAsideFileName;
    if (!ExistsQuietly(note)) {
        return std::nullopt;
    }
    std::ifstream in(note, std::ios::binary);
    std::string name;
    std::getline(in, name);
    const std::string prefix = file.filename().string() + ".damaged-";
    // The note is only a file on disk: a name with a separator or a dot-dot could point anywhere.
    const bool plain = name.starts_with(prefix) && name.size() > prefix.size() &&
                       name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
    if (!plain) {
        return std::filesystem::path();
    }
    return file.parent_path() / name;
}

// Finishes a move a crash interrupted; false (with `error`) when it could not be finished.
bool FinishInterruptedMove(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::filesystem::path> backup = InterruptedMove(file);
    if (!backup) {
        return true;
    }
    const std::filesystem::path note = file.parent_path() / PersistentStore::kMoveAsideFileName;
    std::error_code ec;
    if (backup->empty()) {
        Log::Warning("Persistent store: ignored {}, which names no backup beside the store", note.string());
        // Removed so that the same unusable note is not reported at each start; the store then
        // opens as usual.
        std::filesystem::remove(note, ec);
        return true;
    }
    if (!MoveFiles(file, *backup, error)) {
        return false;
    }
    std::filesystem::remove(note, ec);
    Log::Warning("Persistent store: finished keeping a damaged store aside as {} after an interrupted start",
                 backup->string());
    return true;
}

} // namespace

// While db is set outside of opening, all seven statements are prepared, because a failed Prepare
// is followed by Close. Methods rely on this and test only db. Keep db declared first: members are
// destroyed in reverse order, so the statements go before their connection.
struct PersistentStore::Impl {
    Database db;
    Statement upsert;
    Statement select;
    Statement exists;
    Statement remove;
    Statement removeAll;
    Statement inspect;
    Statement copy;
    std::filesystem::path file;

    // The prefs table must exist already, as SQLite resolves table names while preparing. It stops
    // at the first failure, and the caller's Close then finalises the statements that were made.
    bool Prepare() {
        const auto prepare = [this](const char* sql, Statement& out) {
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            out.reset(raw);
            return rc == SQLITE_OK;
        };
        return prepare(kUpsert, upsert) && prepare(kSelect, select) && prepare(kExists, exists) &&
               prepare(kDelete, remove) && prepare(kDeleteAll, removeAll) && prepare(kInspect, inspect) &&
               prepare(kCopy, copy);
    }

    // `bindValue` binds the value at the index it is given and returns whether that worked; any
    // failed bind skips the step. No transaction is open around it, so a successful step has
    // committed the value. The callback must not write to the store itself, since it would reuse
    // the statement being bound.
    template <typename BindValue> bool Write(std::string_view key, const char* kind, BindValue bindValue) {
        if (!db) {
            Log::Error("Persistent store is closed; '{}' was not saved", key);
            return false;
        }
        const StatementUse use(upsert.get());
        if (!BindText(use.get(), 1, key) || !BindText(use.get(), 2, kind) || !bindValue(use.get(), 3) ||
            sqlite3_step(use.get()) != SQLITE_DONE) {
            Log::Error("Persistent store could not save '{}': {}", key, sqlite3_errmsg(db.get()));
            return false;
        }
        return true;
    }

    // Hands the value column to `read` when `key` holds a value of `kind`; otherwise nothing.
    template <typename T, typename Reader>
    std::optional<T> Read(std::string_view key, std::string_view kind, Reader read) const {
        if (!db) {
            return std::nullopt;
        }
        const StatementUse use(select.get());
        if (!BindText(use.get(), 1, key)) {
            return std::nullopt;
        }
        const int rc = sqlite3_step(use.get());
        if (rc != SQLITE_ROW) {
            // SQLITE_DONE just means the key is absent, which is normal and not logged.
            if (rc != SQLITE_DONE) {
                Log::Error("Persistent store could not read '{}': {}", key, sqlite3_errmsg(db.get()));
            }
            return std::nullopt;
        }
        if (ColumnText(use.get(), 0) != kind) {
            return std::nullopt;
        }
        // `read` runs before `use` resets the statement, so it must return an owned value and not
        // a view of the column.
        return read(use.get(), 1);
    }

    // `what` completes the logged sentence "could not ...". Deleting a key that is absent still
    // ends in SQLITE_DONE and so returns true.
    bool Run(sqlite3_stmt* statement, const char* what, std::optional<std::string_view> key = std::nullopt) {
        if (!db) {
            return false;
        }
        const StatementUse use(statement);
        if (key.has_value() && !BindText(use.get(), 1, *key)) {
            return false;
        }
        if (sqlite3_step(use.get()) != SQLITE_DONE) {
            Log::Error("Persistent store could not {}: {}", what, sqlite3_errmsg(db.get()));
            return false;
        }
        return true;
    }
};

PersistentStore::PersistentStore() : impl_(std::make_unique<Impl>()) {}

PersistentStore::~PersistentStore() {
    // Detaches PlayerPrefs before this object goes away, so it is not left pointing at a dead
    // store. The test leaves a different current store in place.
    if (PlayerPrefs::IsCurrent(this)) {
        PlayerPrefs::Use(nullptr);
    }
    Close();
}

// Closes the present store first, so a failed Open leaves this object closed rather than on its
// old file. A damaged file is replaced once: if the new store cannot be opened either, the call
// fails instead of moving files again.
bool PersistentStore::Open(const std::filesystem::path& directory) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Error("Persistent store could not create the data folder {}: {}", directory.string(),
                   ec.message());
        return false;
    }
    const std::filesystem::path file = directory / kFileName;
    std::string moveError;
    // Must come before OpenDatabase, which creates a missing file. If a crash had moved the main
    // file but not its log, a new database would otherwise appear beside the old log.
    if (!FinishInterruptedMove(file, moveError)) {
        Log::Error("Persistent store {} could not finish keeping a damaged store aside: {}", file.string(),
                   moveError);
        return false;
    }
    OpenResult opened = OpenDatabase(file.string(), false);
    if (opened.outcome == OpenOutcome::Damaged) {
        opened.db.reset();
        std::string error;
        const std::optional<std::filesystem::path> backup = MoveAside(file, error);
        if (!backup) {
            Log::Error("Persistent store {} is damaged ({}) and could not be kept aside: {}", file.string(),
                       opened.reason, error);
            return false;
        }
        Log::Warning("Persistent store {} could not be read ({}); kept it as {} and started a new store",
                     file.string(), opened.reason, backup->string());
        opened = OpenDatabase(file.string(), false);
    }
    if (opened.outcome != OpenOutcome::Ready) {
        Log::Error("Persistent store {} could not be opened: {}", file.string(), opened.reason);
        return false;
    }
    // Prepare works on impl_->db, so the handle is handed over first; the failure path undoes this
    // with Close.
    impl_->db = std::move(opened.db);
    if (!impl_->Prepare()) {
        Log::Error("Persistent store {} could not be prepared: {}", file.string(),
                   sqlite3_errmsg(impl_->db.get()));
        Close();
        return false;
    }
    impl_->file = file;
    return true;
}

// Uses the same checks and table as a file store, but leaves FilePath empty. The contents vanish
// on Close.
bool PersistentStore::OpenInMemory() {
    Close();
    OpenResult opened = OpenDatabase(":memory:", true);
    if (opened.outcome != OpenOutcome::Ready) {
        Log::Error("In-memory persistent store could not be opened: {}", opened.reason);
        return false;
    }
    impl_->db = std::move(opened.db);
    if (!impl_->Prepare()) {
        Log::Error("In-memory persistent store could not be prepared: {}", sqlite3_errmsg(impl_->db.get()));
        Close();
        return false;
    }
    return true;
}

// May be called repeatedly or on a store that was never opened, since resetting empty handles does
// nothing.
void PersistentStore::Close() {
    // Statements first: SQLite releases a connection only once its statements are finalised.
    impl_->upsert.reset();
    impl_->select.reset();
    impl_->exists.reset();
    impl_->remove.reset();
    impl_->removeAll.reset();
    impl_->inspect.reset();
    impl_->copy.reset();
    impl_->db.reset();
    impl_->file.clear();
}

bool PersistentStore::IsOpen() const {
    return impl_->db != nullptr;
}

const std::filesystem::path& PersistentStore::FilePath() const {
    return impl_->file;
}

bool PersistentStore::SetInt(std::string_view key, int value) {
    return impl_->Write(
        key, "int", [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int(s, i, value) == SQLITE_OK; });
}

// Infinities are stored and read back; only NaN is refused. Widening to double is exact, so
// GetFloat returns the same float that was saved.
bool PersistentStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
        Log::Error("Persistent store refused to save '{}': the value is not a number", key);
        return false;
    }
    return impl_->Write(key, "float", [value](sqlite3_stmt* s, int i) {
        return sqlite3_bind_double(s, i, static_cast<double>(value)) == SQLITE_OK;
    });
}

bool PersistentStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key, "string", [value](sqlite3_stmt* s, int i) { return BindText(s, i, value); });
}

int PersistentStore::GetInt(std::string_view key, int defaultValue) const {
    return impl_
        ->Read<int>(key, "int",
                    [](sqlite3_stmt* s, int i) -> std::optional<int> {
                        const sqlite3_int64 v = sqlite3_column_int64(s, i);
                        if (sqlite3_column_type(s, i) != SQLITE_INTEGER ||
                            v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                            // SQLite integers have 64 bits, so a stored 3000000000 does not fit a
                            // 32-bit int. It yields the default instead of a wrapped number.
                            return std::nullopt;
                        }
                        return static_cast<int>(v);
                    })
        .value_or(defaultValue);
}

float PersistentStore::GetFloat(std::string_view key, float defaultValue) const {
    return impl_
        ->Read<float>(key, "float",
                      [](sqlite3_stmt* s, int i) -> std::optional<float> {
                          const int type = sqlite3_column_type(s, i);
                          const double v = sqlite3_column_double(s, i);
                          // Finite values beyond float range come only from hand edits; they are
                          // treated like a wrong kind rather than overflowing.
                          if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) ||
                              (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())) {
                              // A stored 1e39 is finite but above the largest float, about 3.4e38,
                              // so it gives the default. An infinity fails the isfinite test and
                              // is passed on. An integer stored under the float kind is accepted,
                              // so 3 reads as 3.0.
                              return std::nullopt;
                          }
                          return static_cast<float>(v);
                      })
        .value_or(defaultValue);
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> value =
        impl_->Read<std::string>(key, "string", [](sqlite3_stmt* s, int i) -> std::optional<std::string> {
            if (sqlite3_column_type(s, i) != SQLITE_TEXT) {
                return std::nullopt;
            }
            return std::string(ColumnText(s, i));
        });
    return value ? std::move(*value) : std::string(defaultValue);
}

// True for a key of any kind, so a getter for a different kind can still return its default. A
// closed store or a failed query also answers false.
bool PersistentStore::HasKey(std::string_view key) const {
    if (!impl_->db) {
        return false;
    }
    const StatementUse use(impl_->exists.get());
    return BindText(use.get(), 1, key) && sqlite3_step(use.get()) == SQLITE_ROW;
}

// Describes the value as it is stored, without the kind and range checks of the getters, so it
// also reports rows that they answer with a default.
std::optional<PersistentStore::StoredValue> PersistentStore::Inspect(std::string_view key) const {
    if (!impl_->db) {
        return std::nullopt;
    }
    const StatementUse use(impl_->inspect.get());
    if (!BindText(use.get(), 1, key) || sqlite3_step(use.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    StoredValue value;
    value.kind = std::string(ColumnText(use.get(), 0));
    value.text = ColumnText(use.get(), 1) == "text";
    value.bytes = static_cast<std::size_t>(std::max<sqlite3_int64>(0, sqlite3_column_int64(use.get(), 2)));
    return value;
}

bool PersistentStore::CopyKey(std::string_view from, std::string_view to) {
    if (!impl_->db) {
        Log::Error("Persistent store is closed; '{}' was not copied", from);
        return false;
    }
    const StatementUse use(impl_->copy.get());
    if (!BindText(use.get(), 1, from) || !BindText(use.get(), 2, to) ||
        sqlite3_step(use.get()) != SQLITE_DONE) {
        Log::Error("Persistent store could not copy '{}' to '{}': {}", from, to,
                   sqlite3_errmsg(impl_->db.get()));
        return false;
    }
    // When `from` is absent the statement succeeds but inserts nothing, so this returns false
    // without a log entry and `to` keeps what it had.
    return sqlite3_changes(impl_->db.get()) > 0;
}

bool PersistentStore::DeleteKey(std::string_view key) {
    return impl_->Run(impl_->remove.get(), "delete a key", key);
}

bool PersistentStore::DeleteAll() {
    return impl_->Run(impl_->removeAll.get(), "delete all keys");
}

// Writes are committed before this is called; it copies the write-ahead log into the database
// file. A passive checkpoint does not wait for other connections, so true means it ran without
// error, not that the whole log was copied. On an in-memory store there is no log and the call
// does nothing.
bool PersistentStore::Save() {
    if (!impl_->db) {
        return false;
    }
    if (sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
        Log::Error("Persistent store could not flush to disk: {}", sqlite3_errmsg(impl_->db.get()));
        return false;
    }
    return true;
}

} // namespace engine
