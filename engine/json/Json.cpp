#include "engine/json/Json.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Deep enough for any record the game writes, shallow enough that recursive walks of the value
// (printing, destruction) cannot exhaust the stack on hostile input.
constexpr int kMaxDepth = 512;

// nlohmann prefixes every message with "[json.exception.kind.id] ", which says nothing to a player.
std::string WithoutExceptionTag(std::string message) {
    if (!message.empty() && message.front() == '[') {
        if (const auto close = message.find("] "); close != std::string::npos) {
            message.erase(0, close + 2);
        }
    }
    return message;
}

} // namespace

std::string ToCompactText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonResult Parse(std::string_view text) {
    JsonResult result;
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), limitDepth);
        if (tooDeep) {
            result.error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return result;
        }
        result.value = std::move(value);
    } catch (const std::exception& e) {
        result.error = WithoutExceptionTag(e.what());
    }
    return result;
}

Json JsonFromFloat(float value) {
    if (!std::isfinite(value)) {
        return Json(static_cast<double>(value));
    }
    // The float's shortest decimal read back as a double prints as that same short decimal.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    std::from_chars(buffer, written.ptr, widened);
    return Json(widened);
}

namespace json_detail {

std::string ChildPath(const std::string& parent, const char* key) {
    return parent.empty() ? std::string(key) : parent + "." + key;
}

std::string ElementPath(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

bool Mismatch(ReadContext& context, const std::string& path, const char* wanted, const Json& actual) {
    return Fail(context, path, std::string("expected ") + wanted + ", found " + actual.type_name());
}

bool Fail(ReadContext& context, const std::string& path, const std::string& message) {
    context.error = (path.empty() ? std::string("top level") : path) + ": " + message;
    return false;
}

} // namespace json_detail

} // namespace engine
