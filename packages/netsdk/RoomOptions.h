#pragma once

#include <cstdint>

namespace netsdk {

/// How a new room is set up.
struct RoomOptions {
    /// Players the room takes; 0 means the server's limit.
    std::uint8_t MaxPlayers = 0;
    /// Listed for random joins.
    bool IsVisible = true;
    /// Accepts new players.
    bool IsOpen = true;
    /// Destroys a leaving player's networked objects for the others when true.
    bool CleanupCacheOnLeave = true;
};

} // namespace netsdk
