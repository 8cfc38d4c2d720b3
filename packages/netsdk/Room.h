#pragma once

#include <string>
#include <vector>

namespace netsdk {

/// A player of the room this client is in.
struct RoomPlayer {
    int actor = 0;
    std::string nickname;
};

/// The room this client is in, as last told by the server.
struct Room {
    std::string Name;
    int MaxPlayers = 0;
    int MasterActor = 0;
    /// Build index of the scene the master loaded last; -1 before any.
    int Scene = -1;
    std::vector<RoomPlayer> Players;

    int PlayerCount() const { return static_cast<int>(Players.size()); }
};

} // namespace netsdk
