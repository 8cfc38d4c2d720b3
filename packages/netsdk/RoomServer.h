#pragma once

#include "packages/netsdk/RoomCore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace netsdk {

/// Where and how a room server runs.
struct RoomServerOptions {
    /// Address to listen on; loopback unless the operator chooses otherwise.
    std::string bindAddress = "127.0.0.1";
    /// 0 picks a free port (read it back with RoomServer::port).
    std::uint16_t port = 5055;
    /// Simultaneous connections.
    std::size_t maxPeers = 1024;
    RoomRules rules;
};

/// The room service on UDP: RoomCore behind an ENet host. Single-threaded; call Service often
/// (every frame when embedded, in a loop in the executable).
class RoomServer {
public:
    explicit RoomServer(RoomServerOptions options = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Binds the socket; false (logged) when the address is unusable or the port is taken.
    bool Start();
    /// Disconnects every peer and releases the socket.
    void Stop();
    bool running() const;
    /// The port actually bound; 0 before Start.
    std::uint16_t port() const;

    /// Handles whatever arrived, waiting up to `timeout_ms` for the first event.
    void Service(std::uint32_t timeout_ms = 0);

    const RoomCore& core() const;
    const ServerStats& stats() const { return core().stats(); }

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace netsdk
