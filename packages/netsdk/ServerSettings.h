#pragma once

#include <cstdint>
#include <string>

namespace netsdk {

/// Where the room server listens. Defaults to the loopback server of a local game.
struct ServerSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 5055;
    /// Milliseconds to wait for the server before the connection counts as failed.
    std::uint32_t connectTimeout_ms = 3000;
};

} // namespace netsdk
