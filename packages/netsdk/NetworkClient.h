#pragma once

#include "engine/math/Types.h"
#include "packages/netsdk/ConnectionCallbacks.h"
#include "packages/netsdk/Room.h"
#include "packages/netsdk/RoomOptions.h"
#include "packages/netsdk/ServerSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace netsdk {

class NetworkView;

/// Counters of what a client received.
struct ClientStats {
    std::uint64_t received = 0;
    /// Messages from the server that failed validation and were dropped.
    std::uint64_t malformed = 0;
    /// Spawns whose template is unknown here, and updates for objects that do not exist here.
    std::uint64_t unknownObjects = 0;
};

/// A connection to a room server. Nothing happens between calls to Service: it sends what is due,
/// receives what arrived and delivers every notification to the callback targets on the calling
/// thread. Networked objects are made in the world that is current during Service.
class NetworkClient {
public:
    NetworkClient();
    ~NetworkClient();
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    /// Without a server: connecting succeeds at once and rooms are local to this client.
    bool OfflineMode = false;
    std::string NickName = "Player";
    /// Only clients of the same version meet in a room.
    std::string GameVersion = "1";
    /// When set, the room's master loads scenes for everyone in the room.
    bool AutomaticallySyncScene = false;
    /// Updates per second of this client's own networked objects.
    float SendRate = 10.0f;
    ServerSettings settings;

    /// Starts connecting to `settings`; OnConnectedToMaster or OnDisconnected follows. False when
    /// already connected or connecting.
    bool ConnectUsingSettings();
    /// Leaves any room and closes the connection; OnDisconnected(ClientDisconnect) follows.
    void Disconnect();
    /// Connected to the server and past the handshake (always true in offline mode once connected).
    bool IsConnected() const;
    bool InRoom() const;

    /// Joins an open visible room with space; OnJoinedRoom or OnJoinRandomFailed follows.
    bool JoinRandomRoom();
    /// Creates and joins a room; OnJoinedRoom or OnCreateRoomFailed follows.
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    /// Leaves the current room; this client's copies of networked objects are destroyed.
    void LeaveRoom();

    /// Rooms of this game version on the server, as last reported.
    int CountOfRooms() const;
    bool IsMasterClient() const;
    /// Actor number in the current room; 0 outside a room.
    int LocalActorNumber() const;
    /// The current room; null outside a room.
    const Room* CurrentRoom() const;

    /// Builds the template `templateName` at the pose for every player in the room, owned by this
    /// client. Null (logged) outside a room or for an unknown template.
    engine::SceneObject* Instantiate(const std::string& templateName, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, int group = 0);
    /// Destroys a networked object for everyone. Only its owner may (or the master, for objects
    /// whose owner left); false otherwise.
    bool Destroy(engine::SceneObject* object);
    /// The live copy of a view id here, or null.
    NetworkView* FindView(int viewID) const;

    void AddCallbackTarget(ConnectionCallbacks* target);
    void RemoveCallbackTarget(ConnectionCallbacks* target);

    /// One pump: sends due updates, receives, and delivers notifications. Call once a frame.
    void Service();
    /// As Service, at the given time in seconds (any steady origin); drives the send rate.
    void Service(double nowSeconds);

    const ClientStats& stats() const;

private:
    friend class NetworkView;
    struct State;
    void Forget(NetworkView* view);
    std::unique_ptr<State> state_;
};

} // namespace netsdk
