#pragma once

#include "engine/json/Json.h"
#include "engine/math/Types.h"

#include <cstddef>
#include <string>
#include <vector>

namespace content {

/// Reads the fields of one JSON object of an authored file, checking each against the range the game
/// can work with. The first problem is kept (with the field's path, e.g. "missions[2].iterations") and
/// every later read fails, so a loader can read a whole record and check once.
class FieldReader {
public:
    /// Reads from `object` found at `path`; not being an object is itself the first problem.
    FieldReader(const engine::Json& object, std::string path, std::string& problem);

    /// False once any read failed.
    bool ok() const { return problem_.empty(); }

    /// A required text; empty text is refused unless `allowEmpty`.
    bool Text(const char* key, std::string& out, bool allowEmpty = false);
    /// A required whole number in [min, max].
    bool Int(const char* key, int& out, int min, int max);
    /// A required number in [min, max].
    bool Float(const char* key, float& out, float min, float max);
    bool Bool(const char* key, bool& out);
    /// A required text that must be one of `names`; `out` is its position there.
    bool Choice(const char* key, int& out, const std::vector<std::string>& names);
    /// Like Choice, but an absent key leaves `out` as it is.
    bool OptionalChoice(const char* key, int& out, const std::vector<std::string>& names);
    /// A required colour written "#RRGGBB".
    bool Colour(const char* key, engine::Color& out);
    /// Most entries a list of an authored file may have unless its loader says otherwise.
    static constexpr std::size_t kMaxListEntries = 256;

    /// A required array of at most `maxEntries` entries; `out` points at it while the reader's
    /// object lives.
    bool Array(const char* key, const engine::Json*& out, bool allowEmpty = false,
               std::size_t maxEntries = kMaxListEntries);

    /// Records a problem about `key` found by the loader itself.
    void Fail(const std::string& key, const std::string& message);
    /// The path of a field of this object.
    std::string PathOf(const std::string& key) const;

private:
    const engine::Json* Find(const char* key);

    const engine::Json& object_;
    std::string path_;
    std::string& problem_;
};

} // namespace content
