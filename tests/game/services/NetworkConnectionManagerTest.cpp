/*
 * Drives NetworkConnectionManager against a real RoomServer running in the same process and
 * thread. Nothing moves by itself: RunUntil alternates serving the server with a world frame,
 * which pumps the world's client, until a condition holds. A test goes through the stages in
 * order: the first frame starts the connection, ConnectToMaster waits for it, OnClickConnectToRoom
 * asks for a room, and another RunUntil waits for the entry. A second client stands in for another
 * player and has to be pumped by hand in the wait condition.
 */
#include "game/services/NetworkConnectionManager.h"

#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "game/missions/GameManager.h"
#include "game/services/ServicesSettings.h"
#include "packages/netsdk/Network.h"
#include "packages/netsdk/RoomServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using game::NetworkConnectionManager;

namespace {

/// `text` is `prefix` followed by a whole number from 0 to `largest`.
bool IsNameAndNumber(const std::string& text, const std::string& prefix, int largest) {
    // The text must begin with the prefix and carry one to five more characters. The upper limit
    // keeps std::stoi within range: "Room12" passes on, while "Room" and "Room100000" are refused
    // here.
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size() || text.size() > prefix.size() + 5) {
        return false;
    }
    const std::string digits = text.substr(prefix.size());
    // Refuses signs and spaces too, which std::stoi would otherwise accept in front of a number.
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    return std::stoi(digits) <= largest;
}

class NetworkConnectionManagerTest : public testing_support::WorldTest {
protected:
    engine::LogCapture log;
    std::unique_ptr<netsdk::RoomServer> server;
    game::GameManager* gameManager = nullptr;
    NetworkConnectionManager* manager = nullptr;
    engine::Button* button = nullptr;

    void SetUp() override {
        netsdk::RoomServerOptions options;
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The real
        // number is known after Start, which is why the settings are filled in below it.
        options.port = 0;
        server = std::make_unique<netsdk::RoomServer>(options);
        ASSERT_TRUE(server->Start());
        game::ServicesSettings settings;
        settings.roomServerPort = server->port();
        game::ServicesSettings::Use(settings);

        engine::SceneManager::Get().Register(game::GameManager::OPEN_WORLD, "City", [](engine::Scene&) {});
        engine::SceneObject* screen = Make("Loading Screen");
        engine::SceneObject* holder = Make("GameManager");
        // Kept inactive until the loading screen and bar are assigned, so that GameManager does
        // not become active without them.
        holder->SetActive(false);
        gameManager = holder->AddComponent<game::GameManager>();
        gameManager->loadingScreen = screen->AddComponent<engine::CanvasGroup>();
        gameManager->loadingBar = Make("Loading Bar", screen);
        holder->SetActive(true);

        button = Make("Connect")->AddComponent<engine::Button>();
        manager = Make("Network")->AddComponent<NetworkConnectionManager>();
        // Assigned before any frame has run; the manager starts connecting, and draws its
        // nickname, in the first frame.
        manager->BtnConnectMaster = button;
    }

    netsdk::NetworkClient& client() { return netsdk::Network::Client(); }

    /// Frames (each pumps the world's client) with the server served between them, until `done`.
    template <typename Condition> bool RunUntil(Condition done) {
        // Gives up after 2000 rounds. With a pause of at least 200 microseconds in each, a
        // condition that never comes true fails after no less than 0.4 s instead of hanging the
        // test.
        for (int frame = 0; frame < 2000; ++frame) {
            server->Service(0);
            Frame();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    void ConnectToMaster() {
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks may fail as well.
        ASSERT_TRUE(RunUntil([&] { return manager->TriesToConnectToMaster; }));
    }

    /// Another player already connected to the same server.
    std::unique_ptr<netsdk::NetworkClient> OtherPlayer() {
        auto other = std::make_unique<netsdk::NetworkClient>();
        // The version and port match the manager's, so that both clients meet on the same server
        // and can see the same rooms.
        other->GameVersion = NetworkConnectionManager::kGameVersion;
        other->settings.port = server->port();
        other->ConnectUsingSettings();
        EXPECT_TRUE(RunUntil([&] {
            // World frames pump the world's own client, so this one needs its own Service call or
            // it would never connect.
            other->Service();
            return other->IsConnected();
        }));
        return other;
    }
};

TEST_F(NetworkConnectionManagerTest, StartConnectsAsAVersionOnePlayerAndTheButtonWaitsForTheMasterServer) {
    Frame();
    // The largest number is 9998 because the nickname is drawn with an exclusive upper bound of
    // 9999; room names are drawn below 10000 and so reach 9999.
    ASSERT_TRUE(IsNameAndNumber(client().NickName, "Player", 9998));
    EXPECT_EQ(client().GameVersion, "v1");
    EXPECT_FALSE(client().OfflineMode);
    EXPECT_EQ(client().settings.port, server->port());
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(client().AutomaticallySyncScene);

    ConnectToMaster();
    EXPECT_TRUE(log.Contains("Connected to Master!"));
    EXPECT_TRUE(client().AutomaticallySyncScene);
    // The button follows the connection from the manager's frame update, so one more frame is
    // needed before it can be pressed.
    Frame();
    EXPECT_TRUE(button->interactable);
}

TEST_F(NetworkConnectionManagerTest, TheButtonDoesNothingBeforeTheConnection) {
    Frame();
    manager->OnClickConnectToRoom();
    EXPECT_FALSE(manager->TriesToConnectToRoom);
    EXPECT_EQ(server->stats().joins, 0u);
}

TEST_F(NetworkConnectionManagerTest, WithNoRoomFreeItCreatesOneForTwentyAndLoadsTheMultiplayerGame) {
    ConnectToMaster();
    manager->OnClickConnectToRoom();
    EXPECT_TRUE(manager->TriesToConnectToRoom);
    ASSERT_TRUE(RunUntil([&] { return client().InRoom(); }));
    // The room request flag is up from the click until the room is entered; a successful entry
    // must lower it.
    EXPECT_FALSE(manager->TriesToConnectToRoom);
    EXPECT_TRUE(log.Contains("Count of Rooms: 0"));
    EXPECT_TRUE(log.Contains("Trying to create a new room..."));
    const std::string name = client().CurrentRoom()->Name;
    EXPECT_TRUE(IsNameAndNumber(name, "Room", 9999));
    EXPECT_TRUE(log.Contains("Master: True | Players In Room: 1 | RoomName: " + name));
    EXPECT_EQ(client().CurrentRoom()->MaxPlayers, 20);
    EXPECT_TRUE(gameManager->multiplayer);

    // The room is open and visible: the next player's random join lands in it.
    auto other = OtherPlayer();
    other->JoinRandomRoom();
    ASSERT_TRUE(RunUntil([&] {
        other->Service();
        return other->InRoom();
    }));
    EXPECT_EQ(other->CurrentRoom()->Name, name);
    EXPECT_EQ(server->core().playerCount(name), 2);
}

TEST_F(NetworkConnectionManagerTest, ARoomNameInUseIsRetriedAtOnceWithANewName) {
    // The manager draws its nickname in its first frame, then the room name: the same two draws
    // name a closed room that is there first.
    engine::Random::InitState(99);
    engine::Random::Range(0, 9999);
    const std::string taken = "Room" + std::to_string(engine::Random::Range(0, 10000));
    // Seeds again after peeking, so the manager repeats the same two draws. No frame has run yet,
    // so its nickname draw is still to come; OtherPlayer below runs the first frames.
    engine::Random::InitState(99);

    auto other = OtherPlayer();
    netsdk::RoomOptions closed;
    // A closed room cannot be entered by a random join, so the manager has to create one and runs
    // into the taken name.
    closed.IsOpen = false;
    other->CreateRoom(taken, closed);
    ASSERT_TRUE(RunUntil([&] {
        other->Service();
        return other->InRoom();
    }));
    ConnectToMaster();
    manager->OnClickConnectToRoom();
    ASSERT_TRUE(RunUntil([&] { return client().InRoom(); }));
    EXPECT_TRUE(log.Contains("Count of Rooms: 1"));
    EXPECT_TRUE(log.Contains("Room name already in use"));
    // Two attempts: the first with the taken name, the second with a fresh one, both from a single
    // click.
    EXPECT_EQ(log.Count("Trying to create a new room..."), 2);
    EXPECT_NE(client().CurrentRoom()->Name, taken);
    EXPECT_FALSE(manager->TriesToConnectToRoom);
}

TEST_F(NetworkConnectionManagerTest, LosingTheServerClearsBothFlagsAndLogsTheCause) {
    ConnectToMaster();
    // Raised by hand, without a room request, so that its clearing on disconnection can be seen.
    manager->TriesToConnectToRoom = true;
    server->Stop();
    ASSERT_TRUE(RunUntil([&] { return !manager->TriesToConnectToMaster; }));
    EXPECT_FALSE(manager->TriesToConnectToRoom);
    EXPECT_TRUE(log.Contains("ServerDisconnect"));
    Frame();
    EXPECT_FALSE(button->interactable);
}

} // namespace
