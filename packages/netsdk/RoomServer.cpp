/*
 * Runs a RoomCore on an ENet host. Each connection gets a numeric id, kept both in the ENet peer's
 * data pointer and in a map from id to peer, so events find the id and the core's answers find the
 * peer. Service turns ENet events into core calls, and the core answers through Send and
 * Disconnect, often while such a call is still running. Start must succeed before Service does
 * anything, and Stop undoes whatever Start achieved.
 */
#include "packages/netsdk/RoomServer.h"

#include "engine/core/Log.h"
#include "packages/netsdk/EnetRuntime.h"

#include <enet/enet.h>

#include <array>
#include <map>

namespace netsdk {
namespace {

constexpr std::size_t kChannels = 2;
// Anything this large is refused by the transport before it is assembled in memory.
constexpr std::size_t kTransportPacketLimit = 64 * 1024;

std::string Describe(const ENetAddress& address) {
    std::array<char, 64> host{};
    if (enet_address_get_host_ip(&address, host.data(), host.size()) != 0) {
        return "?";
    }
    return std::string(host.data()) + ":" + std::to_string(address.port);
}

} // namespace

struct RoomServer::State : ServerTransport {
    // Members are built in declaration order, so options must stay declared before core, which
    // reads options.rules here.
    explicit State(RoomServerOptions chosen) : options(std::move(chosen)), core(*this, options.rules) {}

    void Send(std::uint32_t peer, const Bytes& message, Delivery delivery) override {
        auto it = peers.find(peer);
        if (it == peers.end()) {
            return;
        }
        const bool reliable = delivery == Delivery::Reliable;
        ENetPacket* packet =
            enet_packet_create(message.data(), message.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // Reliable messages use channel 0 and unreliable ones channel 1, which is why the host
        // needs kChannels = 2. ENet owns the packet only if the send succeeds, so a failed send
        // must destroy it here.
        if (enet_peer_send(it->second, reliable ? 0 : 1, packet) != 0) {
            enet_packet_destroy(packet);
        }
    }

    void Disconnect(std::uint32_t peer) override {
        auto it = peers.find(peer);
        if (it == peers.end()) {
            return;
        }
        // Sent before the slot is freed; the peer is forgotten at once, so no event comes back.
        enet_peer_disconnect_now(it->second, kServerRefusedData);
        it->second->data = nullptr;
        peers.erase(it);
    }

    RoomServerOptions options;
    RoomCore core;
    ENetHost* host = nullptr;
    bool enet = false;
    std::uint16_t boundPort = 0;
    // Starts at 1 because an id of 0 reads back from a null data pointer, which means "no peer".
    std::uint32_t nextPeer = 1;
    std::map<std::uint32_t, ENetPeer*> peers;
};

RoomServer::RoomServer(RoomServerOptions options) : state_(std::make_unique<State>(std::move(options))) {}

RoomServer::~RoomServer() {
    Stop();
}

bool RoomServer::Start() {
    if (state_->host != nullptr) {
        return true;
    }
    if (!AcquireEnet()) {
        return false;
    }
    // Set before the steps that can fail, so that Stop on those paths releases the ENet runtime
    // exactly once.
    state_->enet = true;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, state_->options.bindAddress.c_str()) != 0) {
        engine::Log::Error("roomserver: '{}' is not an IP address to bind", state_->options.bindAddress);
        Stop();
        return false;
    }
    address.port = state_->options.port;
    state_->host = enet_host_create(&address, state_->options.maxPeers, kChannels, 0, 0);
    if (state_->host == nullptr) {
        engine::Log::Error("roomserver: cannot listen on {}:{}", state_->options.bindAddress,
                           state_->options.port);
        Stop();
        return false;
    }
    state_->host->maximumPacketSize = kTransportPacketLimit;
    // With port 0 the system picks the port, so the real one is read back from the socket.
    ENetAddress bound{};
    enet_socket_get_address(state_->host->socket, &bound);
    state_->boundPort = bound.port;
    engine::Log::Info("roomserver: listening on {}:{}", state_->options.bindAddress, state_->boundPort);
    return true;
}

void RoomServer::Stop() {
    if (state_->host != nullptr) {
        for (auto& [id, peer] : state_->peers) {
            enet_peer_disconnect_now(peer, kServerClosedData);
            // An immediate disconnect raises no event on this side, so the core is told directly.
            state_->core.OnDisconnect(id);
        }
        state_->peers.clear();
        enet_host_destroy(state_->host);
        state_->host = nullptr;
        state_->boundPort = 0;
    }
    if (state_->enet) {
        ReleaseEnet();
        state_->enet = false;
    }
}

bool RoomServer::running() const {
    return state_->host != nullptr;
}

std::uint16_t RoomServer::port() const {
    return state_->boundPort;
}

const RoomCore& RoomServer::core() const {
    return state_->core;
}

void RoomServer::Service(std::uint32_t timeout_ms) {
    if (state_->host == nullptr) {
        return;
    }
    ENetEvent event;
    std::uint32_t wait = timeout_ms;
    while (enet_host_service(state_->host, &event, wait) > 0) {
        // Only the first call may block; later ones just drain what has already arrived.
        wait = 0;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const std::uint32_t id = state_->nextPeer++;
            event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            // Must be stored before OnConnect: the core may refuse the peer at once, and
            // Disconnect looks it up here.
            state_->peers[id] = event.peer;
            state_->core.OnConnect(id, Describe(event.peer->address));
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            // A peer the server sent away carries no id; whatever it still had queued is ignored.
            const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(event.peer->data));
            if (id != 0) {
                state_->core.OnReceive(id, event.packet->data, event.packet->dataLength);
            }
            // A received packet belongs to the caller, so it is destroyed even when its sender is
            // ignored.
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(event.peer->data));
            if (id == 0) {
                break;
            }
            state_->peers.erase(id);
            state_->core.OnDisconnect(id);
            event.peer->data = nullptr;
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    // Runs even when no event came, so handshake deadlines still expire on a silent network.
    state_->core.Tick();
    enet_host_flush(state_->host);
}

} // namespace netsdk
