#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "packages/netsdk/CallbacksComponent.h"

#include <string>

namespace game {

/// Connects to the room service when its scene starts, lets the player join a random room
/// (creating one when none is free) and hands over to the game manager's multiplayer load once a
/// room is joined. The server address is the world client's settings.
class NetworkConnectionManager : public netsdk::CallbacksComponent {
public:
    /// Game version shared by every client that may meet in a room.
    static constexpr const char* kGameVersion = "v1";
    /// Players a created room takes.
    static constexpr int kMaxPlayersPerRoom = 20;

    /// Usable only while connected to the master server (set on the scene object).
    engine::Ref<engine::Button> BtnConnectMaster;
    /// Connected to the master server.
    bool TriesToConnectToMaster = false;
    /// A room join is under way.
    bool TriesToConnectToRoom = false;

    /// Button: asks to join a random room when connected.
    void OnClickConnectToRoom();
    /// Creates the room "Room" + a random number from 0 to 9999 for 20 players.
    void CreateRoom();

    void Start() override;
    void Update() override;

    void OnConnectedToMaster() override;
    void OnDisconnected(netsdk::DisconnectCause cause) override;
    void OnJoinRandomFailed(short returnCode, const std::string& message) override;
    void OnCreateRoomFailed(short returnCode, const std::string& message) override;
    void OnJoinedRoom() override;
};

} // namespace game
