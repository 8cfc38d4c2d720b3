#pragma once

#include <optional>
#include <string>
#include <utility>

namespace content {

/// Either loaded data or one message naming the file and what is wrong with it. Loading never throws.
template <typename T> struct DataResult {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }

    /// A result carrying `data`.
    static DataResult Ok(T data) { return DataResult{std::move(data), {}}; }
    /// A result carrying only `message`.
    static DataResult Fail(std::string message) { return DataResult{std::nullopt, std::move(message)}; }
};

} // namespace content
