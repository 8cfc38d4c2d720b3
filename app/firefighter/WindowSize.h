#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace app {

/// A window size as given on the command line: WIDTHxHEIGHT.
struct WindowSize {
    static constexpr int kSmallest = 64;
    static constexpr int kLargest = 8192;

    int width = 0;
    int height = 0;

    /// The size in `text`, or nothing when it is not two whole numbers from kSmallest to kLargest
    /// joined by an 'x'.
    static std::optional<WindowSize> Parse(std::string_view text) {
        const std::size_t cross = text.find('x');
        if (cross == std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<int> width = Side(text.substr(0, cross));
        const std::optional<int> height = Side(text.substr(cross + 1));
        if (!width || !height) {
            return std::nullopt;
        }
        return WindowSize{*width, *height};
    }

private:
    static std::optional<int> Side(std::string_view digits) {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
            value < kSmallest || value > kLargest) {
            return std::nullopt;
        }
        return value;
    }
};

} // namespace app
