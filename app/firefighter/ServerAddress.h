#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

/// A room server's address as given on the command line: HOST:PORT.
struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;

    /// The address in `text`, or nothing when it is not a host name or IPv4 address, a colon and a
    /// port from 1 to 65535. Host names are letters, digits, '-' and '.', so no command line can slip
    /// anything else into the connection settings.
    static std::optional<ServerAddress> Parse(std::string_view text) {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
            return std::nullopt;
        }
        const std::string_view host = text.substr(0, colon);
        const std::string_view port = text.substr(colon + 1);
        if (host.size() > 253 || host.front() == '.' || host.front() == '-') {
            return std::nullopt;
        }
        for (const char c : host) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '.';
            if (!allowed) {
                return std::nullopt;
            }
        }
        unsigned value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) {
            return std::nullopt;
        }
        return ServerAddress{std::string(host), static_cast<std::uint16_t>(value)};
    }
};

} // namespace app
