/*
 * Takes the player from a fresh connection into a multiplayer room. Start fills in the client's
 * identity and server and connects; from there the network callbacks lead. OnConnectedToMaster
 * lets Update enable the button, a click asks for a random room, a failed join falls back to
 * CreateRoom, and OnJoinedRoom hands over to the GameManager. Losing the connection clears both
 * progress flags.
 */
#include "game/services/NetworkConnectionManager.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/missions/GameManager.h"
#include "game/services/ServicesSettings.h"
#include "packages/netsdk/Network.h"

#include <string>

namespace game {
namespace {

constexpr int kLargestPort = 65535;

/// The project's connection settings: the room server named in the services settings.
netsdk::ServerSettings ProjectServer() {
    const ServicesSettings& services = ServicesSettings::Current();
    netsdk::ServerSettings server;
    server.host = services.roomServerHost;
    // The range is checked before the cast because a 16-bit port would wrap silently: 65537 would
    // become 1. Zero, negative and too large values keep the port that ServerSettings starts with.
    if (services.roomServerPort > 0 && services.roomServerPort <= kLargestPort) {
        server.port = static_cast<std::uint16_t>(services.roomServerPort);
    } else {
        engine::Log::Warning("Room server port {} is out of range; using {}", services.roomServerPort,
                             server.port);
    }
    return server;
}

} // namespace

void NetworkConnectionManager::Start() {
    TriesToConnectToMaster = false;
    TriesToConnectToRoom = false;
    netsdk::NetworkClient& network = netsdk::Network::Client();
    network.OfflineMode = false;
    network.NickName = "Player" + std::to_string(engine::Random::Range(0, 9999));
    network.GameVersion = kGameVersion;
    network.settings = ProjectServer();
    // Comes last so that the name, version and server set above are in place when the connection
    // starts.
    network.ConnectUsingSettings();
}

void NetworkConnectionManager::Update() {
    // Recomputed on each update, so the button goes dead once the connection or the master flag is
    // lost, without the callbacks touching it.
    BtnConnectMaster->interactable = netsdk::Network::Client().IsConnected() && TriesToConnectToMaster;
}

void NetworkConnectionManager::OnClickConnectToRoom() {
    netsdk::NetworkClient& network = netsdk::Network::Client();
    // A click without a connection is dropped and leaves the join flag as it was.
    if (!network.IsConnected()) {
        return;
    }
    TriesToConnectToRoom = true;
    network.JoinRandomRoom();
}

void NetworkConnectionManager::CreateRoom() {
    engine::Log::Debug("Trying to create a new room...");
    const std::string name = "Room" + std::to_string(engine::Random::Range(0, 10000));
    netsdk::RoomOptions options;
    options.MaxPlayers = kMaxPlayersPerRoom;
    options.IsVisible = true;
    options.IsOpen = true;
    options.CleanupCacheOnLeave = false;
    netsdk::Network::Client().CreateRoom(name, options);
}

void NetworkConnectionManager::OnConnectedToMaster() {
    netsdk::Network::Client().AutomaticallySyncScene = true;
    TriesToConnectToMaster = true;
    engine::Log::Info("Connected to Master!");
}

void NetworkConnectionManager::OnDisconnected(netsdk::DisconnectCause cause) {
    TriesToConnectToMaster = false;
    TriesToConnectToRoom = false;
    engine::Log::Info(netsdk::ToString(cause));
}

void NetworkConnectionManager::OnJoinRandomFailed(short /*returnCode*/, const std::string& /*message*/) {
    // Finding no room to join is an ordinary outcome, answered by opening one.
    CreateRoom();
    engine::Log::Debug("Count of Rooms: {}", netsdk::Network::Client().CountOfRooms());
}

void NetworkConnectionManager::OnCreateRoomFailed(short /*returnCode*/, const std::string& message) {
    engine::Log::Info(message);
    // Tries again with a newly drawn room number, so a name that was already taken is unlikely to
    // come up twice.
    CreateRoom();
    TriesToConnectToRoom = false;
}

void NetworkConnectionManager::OnJoinedRoom() {
    TriesToConnectToRoom = false;
    netsdk::NetworkClient& network = netsdk::Network::Client();
    const netsdk::Room* room = network.CurrentRoom();
    engine::Log::Info("Master: {} | Players In Room: {} | RoomName: {}",
                      network.IsMasterClient() ? "True" : "False", room ? room->PlayerCount() : 0,
                      room ? room->Name : std::string());
    if (GameManager* manager = GameManager::Instance()) {
        manager->LoadMultiplayer();
    } else {
        engine::Log::Warning("No GameManager to load the multiplayer game");
    }
}

} // namespace game
