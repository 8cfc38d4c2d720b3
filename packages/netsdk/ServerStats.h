#pragma once

#include <cstdint>

namespace netsdk {

/// What a room server has seen since it started.
struct ServerStats {
    std::uint64_t connects = 0;
    std::uint64_t joins = 0;
    std::uint64_t leaves = 0;
    std::uint64_t received = 0;
    /// Messages sent on to other peers.
    std::uint64_t relayed = 0;
    /// Dropped: failed validation (type, size, fields) or out of turn.
    std::uint64_t malformed = 0;
    /// Dropped: touched an object (or a right) the sender does not own.
    std::uint64_t foreign = 0;
    /// Dropped: over the sender's message rate.
    std::uint64_t rateLimited = 0;
    /// Connections refused because their address already held its share of the peers.
    std::uint64_t refused = 0;
    /// Peers the server disconnected: no handshake in time, or kept breaking the rate or the protocol.
    std::uint64_t kicked = 0;

    std::uint64_t dropped() const { return malformed + foreign + rateLimited; }
};

} // namespace netsdk
