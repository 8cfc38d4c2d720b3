#pragma once

#include <string>

namespace netsdk {

/// Why a client lost (or never got) its connection.
enum class DisconnectCause {
    None,
    ClientDisconnect, ///< this client asked to disconnect
    ServerDisconnect, ///< the server closed the connection
    ConnectFailed,    ///< no server answered at the configured address
    Timeout,          ///< the server stopped answering
    Refused,          ///< the server refused this client (e.g. a bad handshake)
};

/// Readable name of a cause, for logs.
const char* ToString(DisconnectCause cause);

/// Receives a client's notifications, always on the thread that calls NetworkClient::Service.
class ConnectionCallbacks {
public:
    virtual ~ConnectionCallbacks() = default;
    /// The server accepted the handshake; rooms can be joined or created now.
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    /// No open visible room of this game version has space.
    virtual void OnJoinRandomFailed(short /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnCreateRoomFailed(short /*returnCode*/, const std::string& /*message*/) {}
    /// This client is in a room (joined or created); the room's state is readable.
    virtual void OnJoinedRoom() {}
    virtual void OnPlayerEnteredRoom(int /*actor*/) {}
    virtual void OnPlayerLeftRoom(int /*actor*/) {}
    virtual void OnMasterClientSwitched(int /*newMasterActor*/) {}
};

} // namespace netsdk
