#pragma once

#include "packages/netsdk/ServerStats.h"
#include "packages/netsdk/WireFormat.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace netsdk {

/// Where the room logic sends its answers; the room server puts sockets behind it.
class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    virtual void Send(std::uint32_t peer, const Bytes& message, Delivery delivery) = 0;
};

/// Limits every room server applies.
struct RoomRules {
    /// Upper bound of any room's size; also the size of a room created with 0.
    std::uint8_t maxPlayersPerRoom = 20;
    /// Messages per second each peer may send on average...
    double messagesPerSecond = 100.0;
    /// ...and in one burst.
    double messageBurst = 200.0;
    /// Seconds on a steady clock; the default reads std::chrono::steady_clock.
    std::function<double()> clock;
};

/// The room service without sockets: peers, rooms with their players and networked objects,
/// master election, validation and rate limits. Every message is checked before it changes
/// anything, and what is relayed is re-encoded from checked fields, never forwarded as received.
class RoomCore {
public:
    RoomCore(ServerTransport& transport, RoomRules rules = {});
    ~RoomCore();
    RoomCore(const RoomCore&) = delete;
    RoomCore& operator=(const RoomCore&) = delete;

    /// A new connection; `address` only names it in the log.
    void OnConnect(std::uint32_t peer, const std::string& address);
    /// A message from a peer; dropped and counted unless valid, in turn and within its rate.
    void OnReceive(std::uint32_t peer, const std::uint8_t* data, std::size_t size);
    /// The peer left (or timed out): it leaves its room and the room elects a master if needed.
    void OnDisconnect(std::uint32_t peer);

    const ServerStats& stats() const { return stats_; }
    int roomCount() const;
    /// Players of the named room; 0 when there is no such room.
    int playerCount(const std::string& room) const;
    /// Actor number of the named room's master; 0 when there is no such room.
    int masterOf(const std::string& room) const;

private:
    struct Peer;
    struct Room;
    struct NetObject;

    void Handle(Peer& peer, const Message& message);
    void HandleHello(Peer& peer, const Message& message);
    void HandleJoinRandom(Peer& peer);
    void HandleCreateRoom(Peer& peer, const Message& message);
    void HandleLoadScene(Peer& peer, const Message& message);
    void HandleInstantiate(Peer& peer, const Message& message);
    void HandleDestroy(Peer& peer, const Message& message);
    void HandleStream(Peer& peer, const Message& message);
    void Join(Peer& peer, Room& room);
    void Leave(Peer& peer);
    void Drop(Peer& peer, std::uint64_t& counter, const char* reason);
    bool WithinRate(Peer& peer);
    void SendRoomCount(const std::string& version);
    void Send(std::uint32_t peer, const Message& message, Delivery delivery = Delivery::Reliable);
    void SendToRoom(const Room& room, const Message& message, std::uint32_t except, Delivery delivery);
    Room* FindRoom(const std::string& name);
    const Room* FindRoom(const std::string& name) const;
    int RoomsOfVersion(const std::string& version) const;
    double Now() const;

    ServerTransport& transport_;
    RoomRules rules_;
    ServerStats stats_;
    std::map<std::uint32_t, std::unique_ptr<Peer>> peers_;
    std::vector<std::unique_ptr<Room>> rooms_;
};

} // namespace netsdk
