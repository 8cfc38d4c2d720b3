#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Typed key-value store (int, float, string) kept in `prefs.sqlite3`, one row per key in the table
/// `prefs(key, kind, value)`. Every write is its own transaction, so a crash never leaves half a
/// record. A closed store answers every read with the caller's default and refuses writes. One
/// thread at a time; not copyable or movable, because PlayerPrefs may hold its address.
class PersistentStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    /// Beside the store while a damaged file is being moved aside: one line, the backup's file name.
    /// Found at Open, it means the move was cut short, and Open finishes it before anything else.
    static constexpr const char* kMoveAsideFileName = "prefs.sqlite3.moving";

    /// How a value is kept, read without loading it.
    struct StoredValue {
        /// "int", "float" or "string".
        std::string kind;
        /// The value is SQL text (what SetString writes); false for numbers and blobs.
        bool text = false;
        /// Size of the value in bytes (numbers count as their decimal text).
        std::size_t bytes = 0;
    };

    PersistentStore();
    /// Closes the store and, when it is PlayerPrefs' current store, hands PlayerPrefs back to its
    /// in-memory fallback.
    ~PersistentStore();
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    /// Opens `directory`/prefs.sqlite3, creating the directory and the file as needed. A file that
    /// is not a readable store (not a database, corrupt, other schema) is renamed, with its
    /// write-ahead log and other companions, to `prefs.sqlite3.damaged-<UTC time>` beside it, one
    /// warning names the backup, and a new store is started; a move cut short by a crash is finished
    /// first, so a backup never loses its log. Returns false (with an error line) only when no store
    /// could be opened at all.
    bool Open(const std::filesystem::path& directory);
    /// Opens a store that lives in memory and is lost on Close.
    bool OpenInMemory();
    /// Closes the file; further reads give defaults and writes fail until the next Open.
    void Close();
    bool IsOpen() const;
    /// The database file in use; empty when closed or in memory.
    const std::filesystem::path& FilePath() const;

    /// Stores `value` under `key` with kind int, replacing any earlier value of any kind.
    /// Returns false (with an error line) when the store is closed or the write failed.
    bool SetInt(std::string_view key, int value);
    /// Like SetInt with kind float; NaN cannot be stored and is refused.
    bool SetFloat(std::string_view key, float value);
    /// Like SetInt with kind string; the bytes are kept as given.
    bool SetString(std::string_view key, std::string_view value);

    /// The int stored under `key`, or `defaultValue` when the key is absent or holds another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The float stored under `key`, or `defaultValue` when the key is absent or holds another kind.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The string stored under `key`, or `defaultValue` when the key is absent or holds another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// True when `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// How `key`'s value is kept; nothing when the key is absent or the store closed.
    std::optional<StoredValue> Inspect(std::string_view key) const;
    /// Copies the value of `from` to `to` exactly as kept (kind and bytes), replacing `to`. False
    /// (logged when the write failed) when `from` is absent or nothing could be written.
    bool CopyKey(std::string_view from, std::string_view to);
    /// Removes `key`; absent keys are fine.
    bool DeleteKey(std::string_view key);
    /// Removes every key.
    bool DeleteAll();
    /// Writes already committed are safe from a crash of the game; Save additionally syncs them to
    /// the disk (log first, then the main file), so they also survive a power cut. Costs a disk
    /// flush or two, so it belongs where progress is made, not after every write.
    bool Save();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
