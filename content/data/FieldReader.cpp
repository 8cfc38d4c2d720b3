/*
 * Checks and converts the fields of a JSON object one at a time. Each typed read goes through
 * `Find`, which stops when a problem is already recorded or the key is absent, and then tests the
 * type and range before it writes to `out`. The problem string belongs to the caller and may be
 * shared by several readers, so a fault met by one silences the others and the earliest message
 * survives.
 */
#include "content/data/FieldReader.h"

#include <fmt/format.h>

#include <cstdlib>

namespace content {

namespace {

// Quotes the offending value in a message, cut to 40 bytes plus "..." so that a large object
// cannot flood it.
std::string Describe(const engine::Json& value) {
    std::string text = value.dump();
    constexpr std::size_t kShown = 40;
    if (text.size() > kShown) {
        text = text.substr(0, kShown) + "...";
    }
    return text;
}

// Lists the allowed names in quotes: LOW and HIGH become "LOW", "HIGH".
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    }
    return text;
}

} // namespace

// Keeps references to both the object and the problem string, so they must outlive the reader. An
// earlier problem is left in place.
FieldReader::FieldReader(const engine::Json& object, std::string path, std::string& problem)
    : object_(object), path_(std::move(path)), problem_(problem) {
    if (ok() && !object_.is_object()) {
        problem_ = (path_.empty() ? std::string("the document") : path_) + ": expected an object, found " +
                   Describe(object_);
    }
}

std::string FieldReader::PathOf(const std::string& key) const {
    // Path "MASK[0]" and key "price" give "MASK[0].price"; a root reader with an empty path gives
    // the bare key.
    return path_.empty() ? key : path_ + "." + key;
}

void FieldReader::Fail(const std::string& key, const std::string& message) {
    // Later faults are dropped, as they may only follow from the first one.
    if (ok()) {
        problem_ = PathOf(key) + ": " + message;
    }
}

// Null means that a problem is recorded, either earlier or by this call, so callers return false
// without adding a message.
const engine::Json* FieldReader::Find(const char* key) {
    if (!ok()) {
        return nullptr;
    }
    const auto found = object_.find(key);
    if (found == object_.end()) {
        Fail(key, "missing");
        return nullptr;
    }
    return &*found;
}

bool FieldReader::Text(const char* key, std::string& out, bool allowEmpty) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    // The type test comes first because `get_ref` may only be used on a value that holds a string.
    if (!value->is_string() || (!allowEmpty && value->get_ref<const std::string&>().empty())) {
        Fail(key, "expected a non-empty text, found " + Describe(*value));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Int(const char* key, int& out, int min, int max) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    // Compares as long long before narrowing, so 3000000000 is refused instead of wrapping into an
    // int. A number written as 2.0 is not an integer here and is refused too.
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max) {
        Fail(key, fmt::format("expected a whole number from {} to {}, found {}", min, max, Describe(*value)));
        return false;
    }
    out = value->get<int>();
    return true;
}

bool FieldReader::Float(const char* key, float& out, float min, float max) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    // Whole numbers are accepted as well; the range is compared in double, before the value is
    // rounded to float.
    if (!value->is_number() || value->get<double>() < min || value->get<double>() > max) {
        Fail(key, fmt::format("expected a number from {} to {}, found {}", min, max, Describe(*value)));
        return false;
    }
    out = value->get<float>();
    return true;
}

bool FieldReader::Bool(const char* key, bool& out) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(key, "expected true or false, found " + Describe(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool FieldReader::Choice(const char* key, int& out, const std::vector<std::string>& names) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    // The match is exact and case-sensitive, and the first equal name decides the index.
    if (value->is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (value->get_ref<const std::string&>() == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
        }
    }
    Fail(key, "expected one of " + Joined(names) + ", found " + Describe(*value));
    return false;
}

bool FieldReader::OptionalChoice(const char* key, int& out, const std::vector<std::string>& names) {
    // After an earlier problem this falls through to `Choice`, which returns false, so an absent
    // key does not pass as success.
    if (ok() && !object_.contains(key)) {
        return true;
    }
    return Choice(key, out, names);
}

bool FieldReader::Colour(const char* key, engine::Color& out) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    // The length and '#' tests leave exactly six characters for the digit search, so the
    // conversion below cannot meet anything but hex digits.
    const bool wellFormed = value->is_string() && value->get_ref<const std::string&>().size() == 7 &&
                            value->get_ref<const std::string&>()[0] == '#' &&
                            value->get_ref<const std::string&>().find_first_not_of("0123456789abcdefABCDEF",
                                                                                   1) == std::string::npos;
    if (!wellFormed) {
        Fail(key, "expected a colour \"#RRGGBB\", found " + Describe(*value));
        return false;
    }
    // "#FF8000" parses to 0xFF8000; the shifts give 255, 128 and 0, so the colour is about (1,
    // 0.502, 0) with full alpha.
    const unsigned long rgb = std::strtoul(value->get_ref<const std::string&>().c_str() + 1, nullptr, 16);
    out = engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                        static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
    return true;
}

bool FieldReader::Array(const char* key, const engine::Json*& out, bool allowEmpty, std::size_t maxEntries) {
    const engine::Json* value = Find(key);
    if (!value) {
        return false;
    }
    if (!value->is_array() || (!allowEmpty && value->empty())) {
        Fail(key, std::string(allowEmpty ? "expected a list" : "expected a non-empty list") + ", found " +
                      Describe(*value));
        return false;
    }
    // A list of exactly `maxEntries` is accepted.
    if (value->size() > maxEntries) {
        Fail(key, "has " + std::to_string(value->size()) + " entries, at most " + std::to_string(maxEntries) +
                      " are allowed");
        return false;
    }
    // Hands out a pointer into the document, not a copy.
    out = value;
    return true;
}

} // namespace content
