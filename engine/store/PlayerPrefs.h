#pragma once

#include "engine/store/PersistentStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Static access to the game's current PersistentStore. Until a store is chosen (and after it is
/// destroyed) an in-memory store answers, so callers never need to check.
class PlayerPrefs {
public:
    /// Makes `store` current; nullptr returns to the in-memory fallback. The store must outlive its
    /// use or be destroyed normally (its destructor resets this).
    static void Use(PersistentStore* store);
    /// The store calls forward to: the one given to Use, or the in-memory fallback.
    static PersistentStore& Current();
    /// True when `store` is the one given to Use.
    static bool IsCurrent(const PersistentStore* store);

    static bool SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) {
        return Current().SetString(key, value);
    }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static std::optional<PersistentStore::StoredValue> Inspect(std::string_view key) {
        return Current().Inspect(key);
    }
    static bool CopyKey(std::string_view from, std::string_view to) { return Current().CopyKey(from, to); }
    static bool DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
    static bool DeleteAll() { return Current().DeleteAll(); }
    static bool Save() { return Current().Save(); }
};

} // namespace engine
