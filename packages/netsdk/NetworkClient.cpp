/*
 * Runs a client's connection to a room server over ENet and mirrors the joined room and its
 * networked objects in the local world. Each Service call reads packets, lets State::Handle change
 * the room and views, sends updates of the views this client owns, and last hands queued
 * notifications to the callback targets. Requests such as JoinRandomRoom only send a message;
 * their outcome arrives through a later Service. Offline, there is no host or peer: the same calls
 * enter a local room directly and Send drops its messages. All of it works on one State and takes
 * no locks.
 */
#include "packages/netsdk/NetworkClient.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "packages/netsdk/EnetRuntime.h"
#include "packages/netsdk/NetworkView.h"
#include "packages/netsdk/WireFormat.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace netsdk {
namespace {

// Channel 0 carries reliable messages and channel 1 unreliable ones. ENet orders packets per
// channel, so a resent reliable message doesn't hold up stream updates.
constexpr std::size_t kChannels = 2;
constexpr std::size_t kTransportPacketLimit = 64 * 1024;
constexpr short kNoMatchFound = 32760;
constexpr short kCreateFailed = 32766;
constexpr int kOfflineActor = 1;

// A connection goes through these in order; an offline one jumps from Disconnected to Connected,
// and Lost returns to Disconnected from wherever it was.
enum class Phase { Disconnected, Connecting, Handshaking, Connected };

// The steady clock doesn't jump when the system time is set. Its zero point is arbitrary, so only
// differences between readings mean anything.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

const char* ToString(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None:
        return "None";
    case DisconnectCause::ClientDisconnect:
        return "ClientDisconnect";
    case DisconnectCause::ServerDisconnect:
        return "ServerDisconnect";
    case DisconnectCause::ConnectFailed:
        return "ConnectFailed";
    case DisconnectCause::Timeout:
        return "Timeout";
    case DisconnectCause::Refused:
        return "Refused";
    }
    return "Unknown";
}

struct NetworkClient::State {
    using Notification = std::function<void(ConnectionCallbacks&)>;

    NetworkClient* owner = nullptr;
    Phase phase = Phase::Disconnected;
    // True while this client holds a successful AcquireEnet that CloseTransport has to release
    // exactly once.
    bool enet = false;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    double now = 0.0;
    // When connecting gives up, on the clock passed to Service; negative until the first Service
    // call after connecting sets it.
    double deadline = 0.0;
    // Far enough in the past that the first update in a room needn't wait for the send interval.
    double lastSend = -1.0e9;
    bool inRoom = false;
    Room room;
    int localActor = 0;
    int roomCount = 0;
    // Number of the next view built here, starting at 1 for each room stay and not reused when an
    // object is destroyed.
    int nextView = 1;
    std::map<int, engine::Ref<NetworkView>> views;
    // Borrowed pointers: a target has to be removed before it is destroyed, because Deliver calls
    // straight through them.
    std::vector<ConnectionCallbacks*> targets;
    std::vector<Notification> pending;
    ClientStats stats;
    // The scene manager keeps its listeners for the world's life; this lets ours go quiet with us.
    std::shared_ptr<State*> alive;

    // Only queues. The callback runs later in Deliver, so a notification must capture its values
    // by copy and not refer to the message being handled.
    void Notify(Notification notification) { pending.push_back(std::move(notification)); }

    void Deliver() {
        while (!pending.empty()) {
            std::vector<Notification> batch;
            // Callbacks may queue more notifications, by calling Disconnect for example. Swapping
            // keeps the loop below off the growing vector, and the outer loop then delivers the
            // new ones in the same call.
            batch.swap(pending);
            for (const Notification& notification : batch) {
                // Iterates over a copy because a callback may add or remove targets. One added now
                // first hears the next notification.
                const auto current = targets;
                for (ConnectionCallbacks* target : current) {
                    // A target removed by an earlier callback may already be destroyed, so it is
                    // looked up by address before anything touches it.
                    if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
                        continue;
                    }
                    engine::Lifecycle::SafeCall(dynamic_cast<const engine::Component*>(target),
                                                "network callback", [&] { notification(*target); });
                }
            }
        }
    }

    void Send(const Message& message, Delivery delivery = Delivery::Reliable) {
        // Without a peer the message is dropped quietly, which lets offline rooms share the code
        // that sends.
        if (peer == nullptr) {
            return;
        }
        const Bytes bytes = Encode(message);
        const bool reliable = delivery == Delivery::Reliable;
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet takes over the packet only when the send succeeds; after a failure it is still ours
        // to free.
        if (enet_peer_send(peer, reliable ? 0 : 1, packet) != 0) {
            enet_packet_destroy(packet);
        }
    }

    void CloseTransport() {
        if (host != nullptr) {
            if (peer != nullptr) {
                // Tells the server at once and raises no local disconnect event. Messages still
                // queued for the peer are dropped.
                enet_peer_disconnect_now(peer, 0);
            }
            enet_host_destroy(host);
        }
        host = nullptr;
        peer = nullptr;
        if (enet) {
            ReleaseEnet();
            enet = false;
        }
    }

    void DestroyViews() {
        // The map is emptied before any object goes, so a Forget call during the destruction finds
        // nothing to erase and can't upset this loop.
        const auto current = views;
        views.clear();
        for (const auto& [id, view] : current) {
            if (NetworkView* live = view.Get()) {
                live->client_ = nullptr;
                if (engine::World::HasCurrent()) {
                    engine::Destroy(live->gameObject());
                }
            }
        }
    }

    void ResetRoom() {
        DestroyViews();
        inRoom = false;
        room = Room{};
        localActor = 0;
        nextView = 1;
    }

    // Everything is torn down before the notification is queued, so OnDisconnected finds the
    // client in Disconnected and may call ConnectUsingSettings again from there. Objects of the
    // room are destroyed with it.
    void Lost(DisconnectCause cause) {
        CloseTransport();
        ResetRoom();
        phase = Phase::Disconnected;
        Notify([cause](ConnectionCallbacks& target) { target.OnDisconnected(cause); });
    }

    bool CanSyncScene() const {
        return owner->AutomaticallySyncScene && inRoom && engine::World::HasCurrent();
    }

    void FollowScene(int buildIndex) {
        // Recorded even when the scene isn't loaded here, and before LoadScene runs, so
        // OnSceneLoaded sees a matching index and doesn't announce the load back to the server.
        room.Scene = buildIndex;
        if (!CanSyncScene()) {
            return;
        }
        engine::SceneManager& scenes = engine::SceneManager::Get();
        const engine::Scene* active = scenes.GetActiveScene();
        if (active == nullptr || active->buildIndex() != buildIndex) {
            scenes.LoadScene(buildIndex);
        }
    }

    // Announces a scene the master loaded by itself. With room.Scene at 2, the master loading
    // scene 3 sends LoadScene 3; loading 2 again sends nothing. Additive loads, scenes with a
    // negative build index and loads by other players are ignored.
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
        if (mode != engine::LoadSceneMode::Single || !inRoom || OfflineSession() ||
            !owner->AutomaticallySyncScene || room.MasterActor != localActor || scene.buildIndex() < 0 ||
            scene.buildIndex() == room.Scene) {
            return;
        }
        room.Scene = scene.buildIndex();
        Message load;
        load.type = MessageType::LoadScene;
        load.scene = scene.buildIndex();
        Send(load);
    }

    // OfflineMode can be changed at any time, so the host is checked too: a client with an open
    // transport stays online even if the flag is switched on.
    bool OfflineSession() const { return owner->OfflineMode && host == nullptr; }

    // Uses the NetworkView the object already has, or adds one, then ties it to this client and
    // lists it under its id.
    NetworkView* Attach(engine::SceneObject& object, int viewId, int ownerActor) {
        NetworkView* view = object.GetComponent<NetworkView>();
        if (view == nullptr) {
            view = object.AddComponent<NetworkView>();
        }
        view->viewID = viewId;
        view->ownerActorNr = ownerActor;
        view->client_ = owner;
        views[viewId] = view;
        return view;
    }

    void EnterRoom(const Message& joined) {
        // Set before FollowScene, which loads nothing unless the client counts as being in a room.
        inRoom = true;
        localActor = static_cast<int>(joined.actor);
        room.Name = joined.text;
        room.MaxPlayers = joined.maxPlayers;
        room.MasterActor = static_cast<int>(joined.master);
        room.Players.clear();
        for (const PlayerEntry& player : joined.players) {
            room.Players.push_back({static_cast<int>(player.actor), player.nickname});
        }
        // A negative index means the room has no scene to follow yet.
        if (joined.scene >= 0) {
            FollowScene(joined.scene);
        }
        Notify([](ConnectionCallbacks& target) { target.OnJoinedRoom(); });
    }

    void Spawn(const Message& spawned) {
        // The server names a template that has to be registered here as well. An unknown one is
        // counted and skipped, and later messages for that view id then find no view.
        if (!inRoom || !engine::World::HasCurrent() || !engine::TemplateRegistry::Get().Has(spawned.text)) {
            ++stats.unknownObjects;
            engine::Log::Warning("network: cannot build '{}' for view {}", spawned.text, spawned.viewId);
            return;
        }
        engine::SceneObject* object =
            engine::Instantiate(engine::Template(spawned.text), spawned.position, spawned.rotation);
        Attach(*object, static_cast<int>(spawned.viewId), static_cast<int>(spawned.actor));
    }

    // Applies one decoded message. Room changes take effect here, while their callbacks wait for
    // Deliver, so callbacks see the room after the whole batch: if a player joins and leaves in
    // one Receive, OnPlayerEnteredRoom names an actor no longer in Players.
    void Handle(const Message& m) {
        switch (m.type) {
        case MessageType::Welcome:
            // A Welcome counts only as the answer to our Hello; at other times it must not change
            // the phase.
            if (phase != Phase::Handshaking) {
                ++stats.malformed;
                return;
            }
            phase = Phase::Connected;
            roomCount = m.roomCount;
            Notify([](ConnectionCallbacks& target) { target.OnConnectedToMaster(); });
            return;
        case MessageType::RoomCount:
            roomCount = m.roomCount;
            return;
        case MessageType::Joined:
            EnterRoom(m);
            return;
        case MessageType::JoinRandomFailed:
            roomCount = m.roomCount;
            Notify([](ConnectionCallbacks& target) {
                target.OnJoinRandomFailed(kNoMatchFound, "No match found");
            });
            return;
        case MessageType::CreateRoomFailed: {
            const std::string text = m.text;
            Notify([text](ConnectionCallbacks& target) { target.OnCreateRoomFailed(kCreateFailed, text); });
            return;
        }
        case MessageType::PlayerJoined: {
            room.Players.push_back({static_cast<int>(m.actor), m.nickname});
            const int actor = static_cast<int>(m.actor);
            Notify([actor](ConnectionCallbacks& target) { target.OnPlayerEnteredRoom(actor); });
            return;
        }
        case MessageType::PlayerLeft: {
            const int actor = static_cast<int>(m.actor);
            const int master = static_cast<int>(m.master);
            std::erase_if(room.Players, [&](const RoomPlayer& player) { return player.actor == actor; });
            Notify([actor](ConnectionCallbacks& target) { target.OnPlayerLeftRoom(actor); });
            // Queued after OnPlayerLeftRoom, so targets hear of the departure before the new
            // master.
            if (master != room.MasterActor) {
                room.MasterActor = master;
                Notify([master](ConnectionCallbacks& target) { target.OnMasterClientSwitched(master); });
            }
            return;
        }
        case MessageType::SceneLoaded:
            FollowScene(m.scene);
            return;
        case MessageType::Spawned:
            Spawn(m);
            return;
        case MessageType::Destroyed: {
            auto it = views.find(static_cast<int>(m.viewId));
            if (it == views.end()) {
                ++stats.unknownObjects;
                return;
            }
            if (NetworkView* view = it->second.Get()) {
                // Unlinked from the client before the object goes. Nothing between the find and
                // the erase may remove this entry, or the iterator would dangle.
                view->client_ = nullptr;
                engine::Destroy(view->gameObject());
            }
            views.erase(it);
            return;
        }
        case MessageType::Streamed: {
            auto it = views.find(static_cast<int>(m.viewId));
            NetworkView* view = it == views.end() ? nullptr : it->second.Get();
            if (view == nullptr) {
                ++stats.unknownObjects;
                return;
            }
            // The owner's copy is the authority, so an update for our own view is not applied over
            // it.
            if (!view->IsMine()) {
                SerializationStream stream(m.values);
                view->Serialize(stream);
            }
            return;
        }
        case MessageType::Refused:
            engine::Log::Warning("network: the server refused this client: {}", m.text);
            Lost(DisconnectCause::Refused);
            return;
        default:
            ++stats.malformed;
            return;
        }
    }

    void Receive() {
        ENetEvent event;
        // A timeout of 0 keeps this from blocking the frame. The host is checked again each round
        // because a Refused message makes Handle close it.
        while (host != nullptr && enet_host_service(host, &event, 0) > 0) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // Welcome is accepted only in this phase. The connect deadline keeps running until
                // it arrives.
                phase = Phase::Handshaking;
                Message hello;
                hello.type = MessageType::Hello;
                hello.text = owner->GameVersion;
                hello.nickname = owner->NickName;
                Send(hello);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                ++stats.received;
                const std::optional<Message> message = Decode(event.packet->data, event.packet->dataLength);
                enet_packet_destroy(event.packet);
                if (message) {
                    Handle(*message);
                } else {
                    ++stats.malformed;
                }
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                // ENet has already dropped this peer, so CloseTransport must not disconnect it
                // again.
                peer = nullptr;
                DisconnectCause cause = DisconnectCause::Timeout;
                // While still connecting, the event's data doesn't matter. After that 1 gives
                // ServerDisconnect, 2 gives Refused, and other values, including the 0 of a
                // timeout, stay Timeout.
                if (phase == Phase::Connecting) {
                    cause = DisconnectCause::ConnectFailed;
                } else if (event.data == kServerClosedData) {
                    cause = DisconnectCause::ServerDisconnect;
                } else if (event.data == kServerRefusedData) {
                    cause = DisconnectCause::Refused;
                }
                Lost(cause);
                return;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
            }
        }
    }

    void SendUpdates() {
        // A SendRate of 20 asks for 0.05 s between rounds; with Service called every 0.03 s, every
        // second call sends. The test for 0 or less comes first and also prevents the division by
        // zero.
        if (!inRoom || owner->SendRate <= 0.0f || now - lastSend < 1.0 / owner->SendRate) {
            return;
        }
        lastSend = now;
        // Walks the live map, so a view's Serialize must not destroy networked objects.
        for (const auto& [id, ref] : views) {
            NetworkView* view = ref.Get();
            if (view == nullptr || !view->IsMine() || !view->gameObject()->activeInHierarchy()) {
                continue;
            }
            // An empty stream collects values, while one built from received values hands them
            // out, so the same Serialize serves both directions.
            SerializationStream stream;
            view->Serialize(stream);
            if (stream.values().empty() || OfflineSession()) {
                continue;
            }
            Message update;
            update.type = MessageType::Stream;
            update.viewId = static_cast<std::uint32_t>(id);
            update.values = stream.values();
            // A lost update isn't resent; the next round carries newer values.
            Send(update, Delivery::Unreliable);
        }
    }
};

NetworkClient::NetworkClient() : state_(std::make_unique<State>()) {
    state_->owner = this;
    state_->alive = std::make_shared<State*>(state_.get());
    if (engine::World::HasCurrent()) {
        // The listener holds only a weak token, so it doesn't keep the client alive. Once the
        // destructor has reset `alive`, lock fails and the listener does nothing.
        std::weak_ptr<State*> token = state_->alive;
        engine::SceneManager::Get().AddSceneLoadedListener(
            [token](engine::Scene& scene, engine::LoadSceneMode mode) {
                if (auto state = token.lock()) {
                    (*state)->OnSceneLoaded(scene, mode);
                }
            });
    }
}

// Unlike Lost, this leaves the networked objects in the world and only unlinks them from the
// client. Notifications still queued are dropped, OnDisconnected included.
NetworkClient::~NetworkClient() {
    state_->alive.reset();
    for (const auto& [id, view] : state_->views) {
        if (NetworkView* live = view.Get()) {
            live->client_ = nullptr;
        }
    }
    state_->views.clear();
    state_->CloseTransport();
}

// True means an attempt has begun, not that a server answered; OnConnectedToMaster or
// OnDisconnected tells the outcome during a Service call. False while a connection exists or is
// being made.
bool NetworkClient::ConnectUsingSettings() {
    if (state_->phase != Phase::Disconnected) {
        return false;
    }
    if (OfflineMode) {
        state_->phase = Phase::Connected;
        state_->Notify([](ConnectionCallbacks& target) { target.OnConnectedToMaster(); });
        return true;
    }
    if (!AcquireEnet()) {
        state_->Notify(
            [](ConnectionCallbacks& target) { target.OnDisconnected(DisconnectCause::ConnectFailed); });
        return false;
    }
    // Set before the steps that can fail, so that Lost releases the library again.
    state_->enet = true;
    ENetAddress address{};
    // No local address and a single peer slot: this host only connects out. The two zeros leave
    // bandwidth unlimited.
    state_->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (state_->host == nullptr || enet_address_set_host(&address, settings.host.c_str()) != 0) {
        engine::Log::Warning("network: cannot reach '{}'", settings.host);
        state_->Lost(DisconnectCause::ConnectFailed);
        return false;
    }
    state_->host->maximumPacketSize = kTransportPacketLimit;
    address.port = settings.port;
    state_->peer = enet_host_connect(state_->host, &address, kChannels, 0);
    if (state_->peer == nullptr) {
        state_->Lost(DisconnectCause::ConnectFailed);
        return false;
    }
    state_->phase = Phase::Connecting;
    // Connecting doesn't know which clock the caller passes to Service, so the first Service call
    // sets the real deadline.
    state_->deadline = -1.0;
    return true;
}

void NetworkClient::Disconnect() {
    if (state_->phase == Phase::Disconnected) {
        return;
    }
    state_->Lost(DisconnectCause::ClientDisconnect);
}

bool NetworkClient::IsConnected() const {
    return state_->phase == Phase::Connected;
}

bool NetworkClient::InRoom() const {
    return state_->inRoom;
}

// True means the request went out. InRoom stays false until Joined is handled, and a failure comes
// as OnJoinRandomFailed.
bool NetworkClient::JoinRandomRoom() {
    if (!IsConnected() || state_->inRoom) {
        return false;
    }
    if (state_->OfflineSession()) {
        return CreateRoom("Offline", {});
    }
    Message join;
    join.type = MessageType::JoinRandom;
    state_->Send(join);
    return true;
}

bool NetworkClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!IsConnected() || state_->inRoom) {
        return false;
    }
    if (state_->OfflineSession()) {
        // Builds the answer a server would give and enters through the same path, so OnJoinedRoom
        // still arrives by way of Deliver. The options are not used offline.
        Message joined;
        joined.text = name;
        joined.maxPlayers = 1;
        joined.actor = kOfflineActor;
        joined.master = kOfflineActor;
        joined.players.push_back({kOfflineActor, NickName});
        state_->EnterRoom(joined);
        return true;
    }
    Message create;
    create.type = MessageType::CreateRoom;
    create.text = name;
    create.maxPlayers = options.MaxPlayers;
    create.visible = options.IsVisible;
    create.open = options.IsOpen;
    create.cleanupCacheOnLeave = options.CleanupCacheOnLeave;
    state_->Send(create);
    return true;
}

// Takes effect here without waiting for the server: the room's objects are destroyed and no
// callback is queued. The connection stays, so another room can be joined.
void NetworkClient::LeaveRoom() {
    if (!state_->inRoom) {
        return;
    }
    Message leave;
    leave.type = MessageType::LeaveRoom;
    state_->Send(leave);
    state_->ResetRoom();
}

// The last figure the server sent; it isn't refreshed on request or cleared by a disconnect.
int NetworkClient::CountOfRooms() const {
    return state_->roomCount;
}

bool NetworkClient::IsMasterClient() const {
    return state_->inRoom && state_->room.MasterActor == state_->localActor;
}

int NetworkClient::LocalActorNumber() const {
    return state_->localActor;
}

// Points at the client's own record, which changes as messages are handled and is emptied on
// leaving, so don't keep it across Service calls.
const Room* NetworkClient::CurrentRoom() const {
    return state_->inRoom ? &state_->room : nullptr;
}

// Builds the object here at once and then tells the server, so the caller can use it without
// waiting. Returns null, with a warning, when it can't be built.
engine::SceneObject* NetworkClient::Instantiate(const std::string& templateName,
                                                const engine::Vector3& position,
                                                const engine::Quaternion& rotation, int group) {
    if (!state_->inRoom) {
        engine::Log::Warning("network: '{}' can only be built for a room while in one", templateName);
        return nullptr;
    }
    if (!engine::TemplateRegistry::Get().Has(templateName) || templateName.size() > kMaxNameLength) {
        engine::Log::Warning("network: there is no template '{}' to build", templateName);
        return nullptr;
    }
    if (state_->nextView >= static_cast<int>(kViewIdsPerActor)) {
        engine::Log::Warning("network: this player owns as many networked objects as it may");
        return nullptr;
    }
    // Each actor has its own block of ids, so clients can number views without asking the server.
    // If kViewIdsPerActor were 1000, actor 3's first view would be 3001; the limit above keeps the
    // number inside the block.
    const int viewId = state_->localActor * static_cast<int>(kViewIdsPerActor) + state_->nextView++;
    engine::SceneObject* object = engine::Instantiate(engine::Template(templateName), position, rotation);
    state_->Attach(*object, viewId, state_->localActor);
    Message spawn;
    spawn.type = MessageType::Instantiate;
    spawn.viewId = static_cast<std::uint32_t>(viewId);
    spawn.text = templateName;
    spawn.position = position;
    spawn.rotation = rotation;
    // Clamped before narrowing, so 300 becomes 255 rather than wrapping to 44.
    spawn.group = static_cast<std::uint8_t>(std::clamp(group, 0, 255));
    state_->Send(spawn);
    return object;
}

bool NetworkClient::Destroy(engine::SceneObject* object) {
    NetworkView* view = object ? object->GetComponent<NetworkView>() : nullptr;
    if (view == nullptr || view->client_ != this) {
        return false;
    }
    const Room& room = state_->room;
    const bool ownerPresent =
        std::any_of(room.Players.begin(), room.Players.end(),
                    [&](const RoomPlayer& player) { return player.actor == view->ownerActorNr; });
    // The master may destroy another player's object only once its owner has left: with actor 2
    // gone, master 1 can remove 2's views, but not while 2 is still listed in the room.
    if (!view->IsMine() && (ownerPresent || !IsMasterClient())) {
        engine::Log::Warning("network: only its owner may destroy view {}", view->viewID);
        return false;
    }
    Message destroy;
    destroy.type = MessageType::Destroy;
    destroy.viewId = static_cast<std::uint32_t>(view->viewID);
    state_->Send(destroy);
    state_->views.erase(view->viewID);
    view->client_ = nullptr;
    engine::Destroy(object);
    return true;
}

// Null both for an unknown id and for a view whose object is already gone.
NetworkView* NetworkClient::FindView(int viewID) const {
    auto it = state_->views.find(viewID);
    return it == state_->views.end() ? nullptr : it->second.Get();
}

void NetworkClient::AddCallbackTarget(ConnectionCallbacks* target) {
    // A target added twice is listed once, so it gets each notification once and one removal is
    // enough.
    if (target != nullptr &&
        std::find(state_->targets.begin(), state_->targets.end(), target) == state_->targets.end()) {
        state_->targets.push_back(target);
    }
}

void NetworkClient::RemoveCallbackTarget(ConnectionCallbacks* target) {
    std::erase(state_->targets, target);
}

void NetworkClient::Service() {
    Service(SteadySeconds());
}

// Pass times from one clock that doesn't run backwards; the connect deadline and the send interval
// both compare them.
void NetworkClient::Service(double nowSeconds) {
    State& s = *state_;
    s.now = nowSeconds;
    if (s.phase == Phase::Connecting || s.phase == Phase::Handshaking) {
        if (s.deadline < 0.0) {
            // With a timeout of 5000 ms and a first call at 12.0, the attempt is given up on the
            // first call after 17.0.
            s.deadline = nowSeconds + settings.connectTimeout_ms / 1000.0;
        } else if (nowSeconds > s.deadline) {
            engine::Log::Warning("network: no room server answered at {}:{}", settings.host, settings.port);
            s.Lost(DisconnectCause::ConnectFailed);
        }
    }
    s.Receive();
    s.SendUpdates();
    // Receive or the timeout above may have closed the host. Flushing sends this frame's updates
    // now; messages sent by callbacks in Deliver wait for the next Service.
    if (s.host != nullptr) {
        enet_host_flush(s.host);
    }
    s.Deliver();
}

const ClientStats& NetworkClient::stats() const {
    return state_->stats;
}

void NetworkClient::Forget(NetworkView* view) {
    auto it = state_->views.find(view->viewID);
    // Compares the view itself and not just its id, so another view listed under the same id since
    // then stays.
    if (it != state_->views.end() && it->second.GetUnchecked() == view) {
        state_->views.erase(it);
    }
}

} // namespace netsdk
