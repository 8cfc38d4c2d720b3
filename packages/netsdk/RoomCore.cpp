/*
 * Keeps the server side of a set of game rooms: who is connected, which room each peer is in, and
 * which networked objects each room holds. A transport feeds OnConnect, OnReceive and
 * OnDisconnect; each received message passes a rate check and Decode, then Handle passes it to a
 * handler that checks it against the room's state, updates that state and relays the result to the
 * other members. Refused messages go through Drop, which counts them and may mark the sender for a
 * disconnect that OnReceive carries out afterwards. Tick must be called regularly, because
 * handshake timeouts and the periodic reset of the drop counters happen there. Peers are
 * identified by transport id, but inside a room players and object owners are identified by actor
 * number.
 */
#include "packages/netsdk/RoomCore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace netsdk {

// The server's record of a spawned object, kept so that Join can replay it to players who arrive
// later.
struct RoomCore::NetObject {
    std::uint32_t viewId = 0;
    // An actor number, not a peer id. It can outlive the player's stay when the room keeps objects
    // of players who left.
    std::uint32_t owner = 0;
    std::string templateName;
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t group = 0;
};

// Owned through a unique_ptr in rooms_, so a Peer's pointer to its room stays valid while other
// rooms are added or removed.
struct RoomCore::Room {
    std::string name;
    std::string version;
    std::uint8_t maxPlayers = 0;
    bool visible = true;
    bool open = true;
    bool cleanupCacheOnLeave = true;
    // Only ever counts up, so a number is not reused within a room and an object left behind can't
    // pass to a newcomer. Starting at 1 leaves 0 free to mean no actor.
    std::uint32_t nextActor = 1;
    // An actor number, whereas members holds peer ids; Leave translates between the two through
    // peers_.
    std::uint32_t master = 0;
    std::int32_t scene = -1;
    /// Peer ids in join order; the longest-present player becomes master when the master leaves.
    std::vector<std::uint32_t> members;
    /// In spawn order, so a late joiner builds them in the order the others did.
    std::vector<NetObject> objects;

    // Returns null when the id is not in the room. The pointer goes stale as soon as objects grows
    // or shrinks.
    NetObject* FindObject(std::uint32_t viewId) {
        auto it = std::find_if(objects.begin(), objects.end(),
                               [&](const NetObject& object) { return object.viewId == viewId; });
        return it == objects.end() ? nullptr : &*it;
    }
};

namespace {

/// The IP of an "ip:port" address; the address itself when it has no port.
std::string HostOf(const std::string& address) {
    const std::size_t colon = address.rfind(':');
    return colon == std::string::npos ? address : address.substr(0, colon);
}

} // namespace

// Everything known about one connection, from OnConnect until Forget erases it.
struct RoomCore::Peer {
    std::uint32_t id = 0;
    std::string address;
    // The key this peer was counted under in peersByHost_; Forget uses it to lower the same count.
    std::string host;
    double connectedAt = 0.0;
    /// Drops of each kind in the current interval after the first, which was logged.
    std::map<std::string, std::uint64_t> unreported;
    // Both counts go back to zero at each report, so the disconnect limits apply per interval and
    // not to the whole connection.
    std::uint32_t rateDrops = 0;
    std::uint32_t faults = 0;
    /// Set when the peer has earned a disconnect; carried out once its message is handled.
    std::string kickReason;
    bool greeted = false;
    std::string version;
    std::string nickname;
    // Not owned. Leave clears it before the room can be erased.
    Room* room = nullptr;
    // Meaningful only while room is set. Leave does not reset it, since it still needs the number
    // after clearing room.
    std::uint32_t actor = 0;
    // Messages the peer may still send right now; WithinRate refills and spends them.
    double tokens = 0.0;
    double lastRefill = 0.0;
};

RoomCore::RoomCore(ServerTransport& transport, RoomRules rules)
    : transport_(transport), rules_(std::move(rules)) {
    // HandleCreateRoom caps every room at this value, so a limit of 0 would produce rooms nobody
    // could join.
    if (rules_.maxPlayersPerRoom == 0) {
        rules_.maxPlayersPerRoom = 1;
    }
    // Must come after rules_ is filled, because Now reads the clock from there.
    intervalStart_ = Now();
}

// Defined here, where Peer and Room are complete types, as destroying the unique_ptrs that hold
// them requires.
RoomCore::~RoomCore() = default;

// Uses the clock from the rules when one is set, otherwise the steady clock. Only differences
// between two readings are used, so the origin doesn't matter.
double RoomCore::Now() const {
    if (rules_.clock) {
        return rules_.clock();
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::size_t RoomCore::PeersFrom(const std::string& host) const {
    const auto it = peersByHost_.find(host);
    return it == peersByHost_.end() ? 0 : it->second;
}

// Erases the peer and lowers its host's connection count, dropping the entry at zero so the map
// lists only hosts that are connected. Call Leave first: a member id without an entry in peers_
// makes the peers_.at lookups throw. The iterator and the Peer are gone afterwards.
void RoomCore::Forget(std::map<std::uint32_t, std::unique_ptr<Peer>>::iterator it) {
    const auto host = peersByHost_.find(it->second->host);
    if (host != peersByHost_.end() && --host->second == 0) {
        peersByHost_.erase(host);
    }
    peers_.erase(it);
}

// Returns false when the host is at its connection limit: with a limit of 4, the fifth connection
// is refused. A refused peer gets no entry, so later events for its id are ignored.
bool RoomCore::OnConnect(std::uint32_t peer, const std::string& address) {
    const std::string host = HostOf(address);
    if (PeersFrom(host) >= rules_.maxPeersPerAddress) {
        ++stats_.refused;
        // A flood of connections would otherwise write a line each; the rest wait for the report.
        if (refusedByHost_.try_emplace(host, 0).second) {
            engine::Log::Warning("roomserver: refused a connection from {}: it already holds {} connections",
                                 host, rules_.maxPeersPerAddress);
        } else {
            ++refusedByHost_[host];
        }
        transport_.Disconnect(peer);
        return false;
    }
    auto entry = std::make_unique<Peer>();
    entry->id = peer;
    entry->address = address;
    entry->host = host;
    entry->connectedAt = Now();
    // Starts with a full allowance, so a client may send its opening messages in a burst.
    entry->tokens = rules_.messageBurst;
    entry->lastRefill = entry->connectedAt;
    peers_[peer] = std::move(entry);
    ++peersByHost_[host];
    ++stats_.connects;
    engine::Log::Info("roomserver: connect peer {} from {}", peer, address);
    return true;
}

void RoomCore::OnDisconnect(std::uint32_t peer) {
    auto it = peers_.find(peer);
    // A peer removed by Kick has no entry any more, so a later disconnect event for it ends here
    // and doesn't leave the room twice.
    if (it == peers_.end()) {
        return;
    }
    Leave(*it->second);
    engine::Log::Info("roomserver: disconnect peer {}", peer);
    Forget(it);
}

// Removes the peer from its room and the tables, then closes the connection. The reason may be a
// reference to the peer's own kickReason, so it must not be read after Forget.
void RoomCore::Kick(std::uint32_t peer, const std::string& reason) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) {
        return;
    }
    // Drops not yet covered by a report would vanish with the peer, so their total goes into this
    // last log line.
    std::uint64_t unreported = 0;
    for (const auto& [kind, count] : it->second->unreported) {
        unreported += count;
    }
    ++stats_.kicked;
    engine::Log::Warning("roomserver: disconnected peer {} from {}: {}{}", peer, it->second->address, reason,
                         unreported > 0 ? fmt::format(" ({} more dropped messages not reported)", unreported)
                                        : std::string());
    Leave(*it->second);
    Forget(it);
    transport_.Disconnect(peer);
}

void RoomCore::Tick() {
    const double now = Now();
    // The ids are collected first because Kick erases from peers_, which would invalidate the
    // loop's iterator.
    std::vector<std::uint32_t> late;
    for (const auto& [id, peer] : peers_) {
        if (!peer->greeted && now - peer->connectedAt > rules_.handshakeSeconds) {
            late.push_back(id);
        }
    }
    for (std::uint32_t id : late) {
        Kick(id, fmt::format("no handshake within {} s", rules_.handshakeSeconds));
    }
    if (now - intervalStart_ >= rules_.reportSeconds) {
        ReportInterval();
        intervalStart_ = now;
    }
}

// Logs what was held back since the last report and starts a new interval. Clearing the maps also
// means the next drop of a kind, or the next refusal of a host, is logged at once again.
void RoomCore::ReportInterval() {
    for (auto& [id, peer] : peers_) {
        for (const auto& [kind, count] : peer->unreported) {
            if (count > 0) {
                engine::Log::Warning("roomserver: dropped {} more from peer {} in the last {} s: {}", count,
                                     id, rules_.reportSeconds, kind);
            }
        }
        peer->unreported.clear();
        peer->rateDrops = 0;
        peer->faults = 0;
    }
    for (const auto& [host, count] : refusedByHost_) {
        if (count > 0) {
            engine::Log::Warning("roomserver: refused {} more connections from {} in the last {} s", count,
                                 host, rules_.reportSeconds);
        }
    }
    refusedByHost_.clear();
}

void RoomCore::OnReceive(std::uint32_t peer, const std::uint8_t* data, std::size_t size) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) {
        return;
    }
    Peer& sender = *it->second;
    ++stats_.received;
    // Checked before decoding, so a message over the limit costs no parsing.
    if (!WithinRate(sender)) {
        Drop(sender, stats_.rateLimited, "over its message rate");
    } else if (const std::optional<Message> message = Decode(data, size)) {
        Handle(sender, *message);
    } else {
        Drop(sender, stats_.malformed, size > kMaxMessageSize ? "oversized message" : "malformed message");
    }
    // Looked up again: handling may have changed the peer table.
    if (auto after = peers_.find(peer); after != peers_.end() && !after->second->kickReason.empty()) {
        Kick(peer, after->second->kickReason);
    }
}

// A token bucket: tokens grow with elapsed time up to messageBurst, and each accepted message
// spends one. At 10 messages per second, a peer with 0.5 tokens that sends 0.1 s later has 1.5, is
// accepted and keeps 0.5; another message at the same instant is refused.
bool RoomCore::WithinRate(Peer& peer) {
    const double now = Now();
    peer.tokens =
        std::min(rules_.messageBurst, peer.tokens + (now - peer.lastRefill) * rules_.messagesPerSecond);
    peer.lastRefill = now;
    if (peer.tokens < 1.0) {
        return false;
    }
    peer.tokens -= 1.0;
    return true;
}

// Counts a refused message and decides whether the peer has earned a disconnect. It only sets
// kickReason, because callers still hold a reference to the peer that an immediate Kick would
// leave dangling.
void RoomCore::Drop(Peer& peer, std::uint64_t& counter, const char* reason) {
    ++counter;
    // A flooding peer would otherwise write a line per message: the first of a kind is logged, the
    // rest are counted until the interval's report.
    const auto [seen, first] = peer.unreported.try_emplace(reason, 0);
    if (first) {
        engine::Log::Warning("roomserver: drop from peer {}: {}", peer.id, reason);
    } else {
        ++seen->second;
    }
    // The counter's address tells the two kinds of offence apart, so rate drops must be passed as
    // stats_.rateLimited itself and not as a copy. With a limit of 5, the sixth drop of a kind
    // triggers the disconnect, and the first reason set is kept.
    if (&counter == &stats_.rateLimited) {
        if (++peer.rateDrops > rules_.rateDropsBeforeDisconnect && peer.kickReason.empty()) {
            peer.kickReason = "kept sending over its message rate";
        }
    } else if (++peer.faults > rules_.faultsBeforeDisconnect && peer.kickReason.empty()) {
        peer.kickReason = "kept sending messages the server refuses";
    }
}

// Hello is handled ahead of the greeted check since it is the message that sets greeted; anything
// else before it is dropped.
void RoomCore::Handle(Peer& peer, const Message& message) {
    if (message.type == MessageType::Hello) {
        HandleHello(peer, message);
        return;
    }
    if (!peer.greeted) {
        Drop(peer, stats_.malformed, "message before the handshake");
        return;
    }
    switch (message.type) {
    case MessageType::JoinRandom:
        HandleJoinRandom(peer);
        return;
    case MessageType::CreateRoom:
        HandleCreateRoom(peer, message);
        return;
    case MessageType::LeaveRoom:
        if (peer.room == nullptr) {
            Drop(peer, stats_.malformed, "leave outside a room");
            return;
        }
        Leave(peer);
        // Leave announces the count only when the room closes. A player who leaves a room that
        // lives on learns the current count from this call.
        SendRoomCount(peer.version);
        return;
    case MessageType::LoadScene:
        HandleLoadScene(peer, message);
        return;
    case MessageType::Instantiate:
        HandleInstantiate(peer, message);
        return;
    case MessageType::Destroy:
        HandleDestroy(peer, message);
        return;
    case MessageType::Stream:
        HandleStream(peer, message);
        return;
    default:
        Drop(peer, stats_.malformed, "server-only message type");
        return;
    }
}

// Accepts one handshake per connection. The version given here is fixed from then on and decides
// which rooms the peer can be matched to and counted for.
void RoomCore::HandleHello(Peer& peer, const Message& message) {
    if (peer.greeted || message.text.empty()) {
        Drop(peer, stats_.malformed, peer.greeted ? "second handshake" : "handshake without a version");
        return;
    }
    peer.greeted = true;
    peer.version = message.text;
    peer.nickname = message.nickname.empty() ? "Player" : message.nickname;
    Message welcome;
    welcome.type = MessageType::Welcome;
    welcome.roomCount = static_cast<std::uint16_t>(RoomsOfVersion(peer.version));
    Send(peer.id, welcome);
}

void RoomCore::HandleJoinRandom(Peer& peer) {
    if (peer.room != nullptr) {
        Drop(peer, stats_.malformed, "join while in a room");
        return;
    }
    // Takes the first match in creation order, so older rooms fill up before newer ones.
    for (const auto& room : rooms_) {
        if (room->version == peer.version && room->visible && room->open &&
            room->members.size() < room->maxPlayers) {
            Join(peer, *room);
            return;
        }
    }
    Message failed;
    failed.type = MessageType::JoinRandomFailed;
    failed.roomCount = static_cast<std::uint16_t>(RoomsOfVersion(peer.version));
    Send(peer.id, failed);
}

// An empty or taken name is answered with CreateRoomFailed and not passed to Drop, so it doesn't
// count towards a disconnect.
void RoomCore::HandleCreateRoom(Peer& peer, const Message& message) {
    if (peer.room != nullptr) {
        Drop(peer, stats_.malformed, "create while in a room");
        return;
    }
    Message failed;
    failed.type = MessageType::CreateRoomFailed;
    if (message.text.empty()) {
        failed.text = "A room needs a name";
        Send(peer.id, failed);
        return;
    }
    // Names are unique across all versions, not just the peer's own.
    if (FindRoom(message.text) != nullptr) {
        failed.text = "Room name already in use";
        Send(peer.id, failed);
        return;
    }
    auto room = std::make_unique<Room>();
    room->name = message.text;
    room->version = peer.version;
    // Zero means no preference. With a server limit of 8, requests for 0 or 20 both give 8, and a
    // request for 4 gives 4.
    room->maxPlayers = (message.maxPlayers == 0 || message.maxPlayers > rules_.maxPlayersPerRoom)
                           ? rules_.maxPlayersPerRoom
                           : message.maxPlayers;
    room->visible = message.visible;
    room->open = message.open;
    room->cleanupCacheOnLeave = message.cleanupCacheOnLeave;
    rooms_.push_back(std::move(room));
    Join(peer, *rooms_.back());
    // Sent after Join, so the creator already has a room and is not among the recipients.
    SendRoomCount(peer.version);
}

// Adds the peer without checking for space, version or an earlier room; callers must have done
// that. The newcomer gets Joined first, then one Spawned per existing object, and the others get
// PlayerJoined.
void RoomCore::Join(Peer& peer, Room& room) {
    peer.room = &room;
    peer.actor = room.nextActor++;
    // True only for the creator, since Leave erases a room when its last member goes.
    if (room.members.empty()) {
        room.master = peer.actor;
    }
    room.members.push_back(peer.id);
    ++stats_.joins;
    engine::Log::Info("roomserver: join peer {} '{}' as actor {} into room '{}' ({}/{})", peer.id,
                      peer.nickname, peer.actor, room.name, room.members.size(), room.maxPlayers);

    Message joined;
    joined.type = MessageType::Joined;
    joined.text = room.name;
    joined.maxPlayers = room.maxPlayers;
    joined.actor = peer.actor;
    joined.master = room.master;
    joined.scene = room.scene;
    // Runs after the peer was added to members, so the list the newcomer receives includes itself.
    for (std::uint32_t member : room.members) {
        const Peer& other = *peers_.at(member);
        joined.players.push_back({other.actor, other.nickname});
    }
    Send(peer.id, joined);
    for (const NetObject& object : room.objects) {
        Message spawned;
        spawned.type = MessageType::Spawned;
        spawned.actor = object.owner;
        spawned.viewId = object.viewId;
        spawned.text = object.templateName;
        spawned.position = object.position;
        spawned.rotation = object.rotation;
        spawned.group = object.group;
        Send(peer.id, spawned);
    }

    Message entered;
    entered.type = MessageType::PlayerJoined;
    entered.actor = peer.actor;
    entered.nickname = peer.nickname;
    SendToRoom(room, entered, peer.id, Delivery::Reliable);
}

// Takes the peer out of its room, if it has one, and tells those who stay. Peer and room must both
// still be in their tables when this is called.
void RoomCore::Leave(Peer& peer) {
    Room* room = peer.room;
    if (room == nullptr) {
        return;
    }
    std::erase(room->members, peer.id);
    peer.room = nullptr;
    ++stats_.leaves;
    engine::Log::Info("roomserver: leave peer {} (actor {}) from room '{}'", peer.id, peer.actor, room->name);

    if (room->members.empty()) {
        // Copied because the room, and its version string with it, is destroyed on the next line
        // while the count still has to be sent.
        const std::string version = room->version;
        std::erase_if(rooms_, [&](const std::unique_ptr<Room>& entry) { return entry.get() == room; });
        SendRoomCount(version);
        return;
    }
    // Without this flag the objects stay in the room under the departed owner's number, and from
    // then on only the master may destroy them.
    if (room->cleanupCacheOnLeave) {
        for (const NetObject& object : room->objects) {
            if (object.owner == peer.actor) {
                Message destroyed;
                destroyed.type = MessageType::Destroyed;
                destroyed.viewId = object.viewId;
                SendToRoom(*room, destroyed, 0, Delivery::Reliable);
            }
        }
        std::erase_if(room->objects, [&](const NetObject& object) { return object.owner == peer.actor; });
    }
    // The leaver is already out of members, so the front is the longest-present remaining player:
    // if actors 1, 2 and 3 joined in order and 1 leaves, 2 takes over.
    if (room->master == peer.actor) {
        room->master = peers_.at(room->members.front())->actor;
    }
    Message left;
    left.type = MessageType::PlayerLeft;
    left.actor = peer.actor;
    left.master = room->master;
    SendToRoom(*room, left, 0, Delivery::Reliable);
}

void RoomCore::HandleLoadScene(Peer& peer, const Message& message) {
    if (peer.room == nullptr || peer.room->master != peer.actor) {
        Drop(peer, stats_.foreign, "scene load from a player who is not the master");
        return;
    }
    // Remembered so that Join can tell later arrivals which scene the room is in.
    peer.room->scene = message.scene;
    Message loaded;
    loaded.type = MessageType::SceneLoaded;
    loaded.scene = message.scene;
    SendToRoom(*peer.room, loaded, peer.id, Delivery::Reliable);
}

// Records the object and relays the spawn to everyone but the sender.
void RoomCore::HandleInstantiate(Peer& peer, const Message& message) {
    if (peer.room == nullptr || message.text.empty()) {
        Drop(peer, stats_.malformed,
             peer.room == nullptr ? "spawn outside a room" : "spawn without a template");
        return;
    }
    // Each actor owns a block of ids, which keeps players from colliding without asking the
    // server. If the block size were 1000, actor 3 could use 3001 to 3999; 3000 is refused for its
    // zero remainder and 4001 because it belongs to actor 4.
    if (message.viewId / kViewIdsPerActor != peer.actor || message.viewId % kViewIdsPerActor == 0) {
        Drop(peer, stats_.foreign, "spawn with another player's view id");
        return;
    }
    if (peer.room->FindObject(message.viewId) != nullptr) {
        Drop(peer, stats_.malformed, "spawn of a view id in use");
        return;
    }
    // The values fill NetObject in declaration order, so reordering its fields means changing this
    // list too.
    peer.room->objects.push_back(
        {message.viewId, peer.actor, message.text, message.position, message.rotation, message.group});
    Message spawned = message;
    spawned.type = MessageType::Spawned;
    // Set from the server's own record, so whatever actor the sender put in the message is
    // overwritten.
    spawned.actor = peer.actor;
    SendToRoom(*peer.room, spawned, peer.id, Delivery::Reliable);
}

void RoomCore::HandleDestroy(Peer& peer, const Message& message) {
    if (peer.room == nullptr) {
        Drop(peer, stats_.malformed, "destroy outside a room");
        return;
    }
    Room& room = *peer.room;
    NetObject* object = room.FindObject(message.viewId);
    if (object == nullptr) {
        Drop(peer, stats_.malformed, "destroy of an unknown object");
        return;
    }
    // Looks for the owner's actor number among the current members. If it is missing, the owner
    // has left and the master may act in its place.
    const bool ownerPresent =
        std::any_of(room.members.begin(), room.members.end(),
                    [&](std::uint32_t member) { return peers_.at(member)->actor == object->owner; });
    const bool mayDestroy = object->owner == peer.actor || (!ownerPresent && room.master == peer.actor);
    if (!mayDestroy) {
        Drop(peer, stats_.foreign, "destroy of another player's object");
        return;
    }
    std::erase_if(room.objects, [&](const NetObject& entry) { return entry.viewId == message.viewId; });
    Message destroyed;
    destroyed.type = MessageType::Destroyed;
    destroyed.viewId = message.viewId;
    SendToRoom(room, destroyed, peer.id, Delivery::Reliable);
}

// Relays an owner's update to the rest of the room and keeps the stored pose current.
void RoomCore::HandleStream(Peer& peer, const Message& message) {
    if (peer.room == nullptr) {
        Drop(peer, stats_.malformed, "update outside a room");
        return;
    }
    NetObject* object = peer.room->FindObject(message.viewId);
    if (object == nullptr) {
        Drop(peer, stats_.malformed, "update of an unknown object");
        return;
    }
    if (object->owner != peer.actor) {
        Drop(peer, stats_.foreign, "update of another player's object");
        return;
    }
    // Late joiners spawn the object where it is now, not where it started.
    if (message.values.size() >= 2) {
        // Only a vector in the first slot and a quaternion in the second are taken as the pose.
        // Values of other types are still relayed but leave the stored pose as it was.
        if (const auto* position = std::get_if<engine::Vector3>(&message.values[0])) {
            object->position = *position;
        }
        if (const auto* rotation = std::get_if<engine::Quaternion>(&message.values[1])) {
            object->rotation = *rotation;
        }
    }
    Message streamed = message;
    streamed.type = MessageType::Streamed;
    // Sent unreliably, unlike the other room messages.
    SendToRoom(*peer.room, streamed, peer.id, Delivery::Unreliable);
}

// Tells the greeted peers of this version who are not in a room how many rooms it has. The message
// is the same for all of them, so it is encoded once.
void RoomCore::SendRoomCount(const std::string& version) {
    Message count;
    count.type = MessageType::RoomCount;
    count.roomCount = static_cast<std::uint16_t>(RoomsOfVersion(version));
    const Bytes bytes = Encode(count);
    for (const auto& [id, peer] : peers_) {
        if (peer->greeted && peer->room == nullptr && peer->version == version) {
            transport_.Send(id, bytes, Delivery::Reliable);
        }
    }
}

void RoomCore::Send(std::uint32_t peer, const Message& message, Delivery delivery) {
    transport_.Send(peer, Encode(message), delivery);
}

// Encodes once and sends to each member other than `except`, a peer id and not an actor number.
// relayed goes up per recipient, so one message to three others adds 3.
void RoomCore::SendToRoom(const Room& room, const Message& message, std::uint32_t except, Delivery delivery) {
    const Bytes bytes = Encode(message);
    for (std::uint32_t member : room.members) {
        if (member != except) {
            transport_.Send(member, bytes, delivery);
            ++stats_.relayed;
        }
    }
}

RoomCore::Room* RoomCore::FindRoom(const std::string& name) {
    for (const auto& room : rooms_) {
        if (room->name == name) {
            return room.get();
        }
    }
    return nullptr;
}

const RoomCore::Room* RoomCore::FindRoom(const std::string& name) const {
    // The non-const overload only reads, so casting const away here modifies nothing.
    return const_cast<RoomCore*>(this)->FindRoom(name);
}

int RoomCore::RoomsOfVersion(const std::string& version) const {
    return static_cast<int>(
        std::count_if(rooms_.begin(), rooms_.end(),
                      [&](const std::unique_ptr<Room>& room) { return room->version == version; }));
}

int RoomCore::roomCount() const {
    return static_cast<int>(rooms_.size());
}

// Gives 0 for an unknown name; an existing room has at least one member.
int RoomCore::playerCount(const std::string& room) const {
    const Room* found = FindRoom(room);
    return found ? static_cast<int>(found->members.size()) : 0;
}

// Gives the master's actor number, or 0 when no room has that name, which no actor can have.
int RoomCore::masterOf(const std::string& room) const {
    const Room* found = FindRoom(room);
    return found ? static_cast<int>(found->master) : 0;
}

} // namespace netsdk
