#pragma once

#include "engine/core/World.h"
#include "packages/netsdk/RoomServer.h"

#include <memory>
#include <string>

namespace app {

/// A room server inside the game process, for multiplayer on one machine when no server runs: it
/// listens on loopback at the configured port and is served at the start of every frame.
class EmbeddedRoomServer {
public:
    explicit EmbeddedRoomServer(engine::World& world) : world_(world) {}
    ~EmbeddedRoomServer();
    EmbeddedRoomServer(const EmbeddedRoomServer&) = delete;
    EmbeddedRoomServer& operator=(const EmbeddedRoomServer&) = delete;

    /// Starts serving `port` on loopback when `host` is a loopback address and nothing holds that
    /// port yet (a server already there answers instead). Logs which way it went; true when this
    /// process now serves the rooms.
    bool StartIfNoneAnswers(const std::string& host, int port);
    bool serving() const { return server_ != nullptr; }

private:
    engine::World& world_;
    std::unique_ptr<netsdk::RoomServer> server_;
    engine::World::HookId hook_ = 0;
};

} // namespace app
