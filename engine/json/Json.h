#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// JSON value whose objects keep their keys in insertion (or parse) order.
using Json = nlohmann::ordered_json;

/// Compact text with no spaces, keys in stored order, numbers in their shortest round-trip form.
/// Invalid UTF-8 in strings is written as U+FFFD instead of failing.
std::string ToCompactText(const Json& value);

/// Either a parsed value or a message saying where and why the text is not valid JSON.
struct JsonResult {
    std::optional<Json> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
};

/// Parses one JSON document; never throws. Nesting deeper than 512 levels is refused.
JsonResult Parse(std::string_view text);

/// A JSON number that prints as the float's shortest form (0.1f as 0.1, not 0.10000000149011612).
Json JsonFromFloat(float value);

/// One record field: its JSON key and the member it maps to.
template <typename Record, typename Member> struct JsonField {
    const char* key;
    Member Record::*member;
};

/// Names a record field for JsonFields(); see JsonRecord.
template <typename Record, typename Member>
constexpr JsonField<Record, Member> Field(const char* key, Member Record::*member) {
    return {key, member};
}

/// A record lists its fields, in JSON key order, from a static member function:
///
///     struct SaveRecord {
///         int coins = 0;
///         std::string name = "Rookie";
///         static constexpr auto JsonFields() {
///             return std::tuple{engine::Field("coins", &SaveRecord::coins),
///                               engine::Field("name", &SaveRecord::name)};
///         }
///     };
///
/// Field types may be bool, integers, floats, enums (as their number), std::string, Json, other
/// records, std::vector of any of these, or anything nlohmann's converters accept.
template <typename T>
concept JsonRecord = std::is_default_constructible_v<T> && requires {
    T::JsonFields();
};

/// Outcome of reading a record: the record (fields absent from the input keep their defaults and
/// are listed in missingKeys as paths like "truck.color" or "trucks[2].color"), or an error.
template <typename T> struct RecordResult {
    std::optional<T> value;
    std::string error;
    std::vector<std::string> missingKeys;

    explicit operator bool() const { return value.has_value(); }
};

namespace json_detail {

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};

struct ReadContext {
    std::vector<std::string> missingKeys;
    std::string error;
};

std::string ChildPath(const std::string& parent, const char* key);
std::string ElementPath(const std::string& parent, std::size_t index);
/// Records "path: expected `wanted`, found <type of actual>" and returns false.
bool Mismatch(ReadContext& context, const std::string& path, const char* wanted, const Json& actual);
/// Records "path: `message`" and returns false.
bool Fail(ReadContext& context, const std::string& path, const std::string& message);

template <typename T> Json Write(const T& value) {
    if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        std::apply([&](const auto&... field) { ((object[field.key] = Write(value.*(field.member))), ...); },
                   T::JsonFields());
        return object;
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonFromFloat(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(Write(element));
        }
        return array;
    } else {
        return Json(value);
    }
}

template <typename T> bool Read(const Json& json, T& out, const std::string& path, ReadContext& context) {
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            return Mismatch(context, path, "an object", json);
        }
        return std::apply(
            [&](const auto&... field) {
                const auto readField = [&](const auto& f) {
                    std::string childPath = ChildPath(path, f.key);
                    const auto found = json.find(f.key);
                    if (found == json.end()) {
                        context.missingKeys.push_back(std::move(childPath));
                        return true;
                    }
                    return Read(*found, out.*(f.member), childPath, context);
                };
                return (readField(field) && ...);
            },
            T::JsonFields());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Mismatch(context, path, "true or false", json);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) {
            return Mismatch(context, path, "an integer", json);
        }
        const bool isUnsigned = json.is_number_unsigned();
        if (isUnsigned ? !std::in_range<T>(json.get<std::uint64_t>())
                       : !std::in_range<T>(json.get<std::int64_t>())) {
            return Fail(context, path, "integer out of range");
        }
        out =
            isUnsigned ? static_cast<T>(json.get<std::uint64_t>()) : static_cast<T>(json.get<std::int64_t>());
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return Mismatch(context, path, "a number", json);
        }
        const double number = json.get<double>();
        if (number > static_cast<double>(std::numeric_limits<T>::max()) ||
            number < static_cast<double>(std::numeric_limits<T>::lowest())) {
            return Fail(context, path, "number out of range");
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> underlying{};
        if (!Read(json, underlying, path, context)) {
            return false;
        }
        out = static_cast<T>(underlying);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Mismatch(context, path, "a string", json);
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            return Mismatch(context, path, "an array", json);
        }
        T elements(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!Read(json[i], elements[i], ElementPath(path, i), context)) {
                return false;
            }
        }
        out = std::move(elements);
        return true;
    } else {
        try {
            json.get_to(out);
            return true;
        } catch (const std::exception& e) {
            return Fail(context, path, e.what());
        }
    }
}

} // namespace json_detail

/// The record as a JSON object with its keys in field order.
template <JsonRecord T> Json ToJson(const T& record) {
    return json_detail::Write(record);
}

/// The record as compact JSON text with its keys in field order.
template <JsonRecord T> std::string ToJsonText(const T& record) {
    return ToCompactText(ToJson(record));
}

/// Reads a record from a JSON object. Unknown keys are ignored; a value of the wrong type (or out
/// of range) fails the whole read with an error naming its path.
template <JsonRecord T> RecordResult<T> FromJson(const Json& json) {
    RecordResult<T> result;
    json_detail::ReadContext context;
    T record{};
    if (json_detail::Read(json, record, std::string(), context)) {
        result.value = std::move(record);
        result.missingKeys = std::move(context.missingKeys);
    } else {
        result.error = std::move(context.error);
    }
    return result;
}

/// Parses `text` and reads a record from it; see FromJson and Parse.
template <JsonRecord T> RecordResult<T> FromJsonText(std::string_view text) {
    JsonResult parsed = Parse(text);
    if (!parsed) {
        RecordResult<T> result;
        result.error = std::move(parsed.error);
        return result;
    }
    return FromJson<T>(*parsed.value);
}

} // namespace engine
