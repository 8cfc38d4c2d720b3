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
    /// Ends the connection of `peer` from the server's side; the core has already forgotten it, so
    /// no OnDisconnect is expected for it.
    virtual void Disconnect(std::uint32_t peer) = 0;
};

/// Limits every room server applies.
struct RoomRules {
    /// Upper bound of any room's size; also the size of a room created with 0.
    std::uint8_t maxPlayersPerRoom = 20;
    /// Messages per second each peer may send on average...
    double messagesPerSecond = 100.0;
    /// ...and in one burst.
    double messageBurst = 200.0;
    /// Connections one address (the IP, whatever the port) may hold at once, so one machine cannot
    /// take every slot.
    std::size_t maxPeersPerAddress = 8;
    /// Seconds a new connection has to say hello before it is disconnected.
    double handshakeSeconds = 5.0;
    /// Length of a reporting interval, in seconds: the first drop of each kind from a peer is logged
    /// at once, the rest are counted and reported in one line when the interval ends.
    double reportSeconds = 10.0;
    /// Messages over the rate within one interval after which a peer is disconnected.
    std::uint32_t rateDropsBeforeDisconnect = 400;
    /// Refused messages (malformed, out of turn, touching what is not its own) within one interval
    /// after which a peer is disconnected.
    std::uint32_t faultsBeforeDisconnect = 50;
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

    /// A new connection from `address` ("ip:port"). Refused (disconnected at once, false) when its IP
    /// already holds maxPeersPerAddress connections.
    bool OnConnect(std::uint32_t peer, const std::string& address);
    /// A message from a peer; dropped and counted unless valid, in turn and within its rate.
    void OnReceive(std::uint32_t peer, const std::uint8_t* data, std::size_t size);
    /// The peer left (or timed out): it leaves its room and the room elects a master if needed.
    void OnDisconnect(std::uint32_t peer);
    /// Disconnects peers past the handshake deadline and, once an interval has passed, reports the
    /// drops counted in it. Call it often (the room server does on every Service).
    void Tick();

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
    /// Forgets the peer, tells the transport to disconnect it and says why in one line.
    void Kick(std::uint32_t peer, const std::string& reason);
    void ReportInterval();
    std::size_t PeersFrom(const std::string& host) const;
    void Forget(std::map<std::uint32_t, std::unique_ptr<Peer>>::iterator peer);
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
    /// Connections refused per IP in the current interval, for one line each instead of one each.
    std::map<std::string, std::uint64_t> refusedByHost_;
    /// Connections held per IP.
    std::map<std::string, std::size_t> peersByHost_;
    double intervalStart_ = 0.0;
};

} // namespace netsdk
