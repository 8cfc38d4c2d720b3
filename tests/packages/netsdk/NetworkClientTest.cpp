/*
 * Runs real clients against a room server over loopback and checks rooms, pose streaming, master
 * handover, destruction, scene sync, failed connections and offline mode. Requests only start
 * work: their results arrive as callbacks or state changes while Pump services the server and the
 * clients, so tests wait with PumpUntil before checking. Pump moves network traffic and client
 * time, whereas Frame and Simulate advance the world. All clients of a test share one world, so an
 * avatar and its remote copy are two objects side by side in it.
 */
#include "LoopbackRoom.h"

#include "engine/math/QuaternionMath.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "packages/netsdk/ConnectionCallbacks.h"

#include <string>

using netsdk::NetworkClient;
using netsdk_testing::PoseAvatar;

namespace {

/// Records notifications as text.
class Journal : public netsdk::ConnectionCallbacks {
public:
    std::vector<std::string> lines;
    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnDisconnected(netsdk::DisconnectCause cause) override {
        lines.push_back(std::string("disconnected ") + netsdk::ToString(cause));
    }
    void OnJoinRandomFailed(short, const std::string&) override { lines.push_back("join random failed"); }
    void OnCreateRoomFailed(short, const std::string&) override { lines.push_back("create failed"); }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnMasterClientSwitched(int actor) override { lines.push_back("master " + std::to_string(actor)); }
    // Matches a whole line and ignores order; tests that care about order or extra notifications
    // compare lines itself.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

class NetworkClientTest : public netsdk_testing::LoopbackRoom {
protected:
    /// Joins a random room, creating `fallback` for three when none has space.
    void JoinOrCreate(NetworkClient& client, const std::string& fallback) {
        Journal journal;
        client.AddCallbackTarget(&journal);
        ASSERT_TRUE(client.JoinRandomRoom());
        // The answer comes through the pump either way, so the wait ends on success or on the
        // failure notice. Waiting for InRoom alone would use up all the rounds whenever no room
        // has space.
        ASSERT_TRUE(PumpUntil([&] { return client.InRoom() || journal.Has("join random failed"); }));
        if (!client.InRoom()) {
            netsdk::RoomOptions options;
            options.MaxPlayers = 3;
            ASSERT_TRUE(client.CreateRoom(fallback, options));
            ASSERT_TRUE(PumpUntil([&] { return client.InRoom(); }));
        }
        client.RemoveCallbackTarget(&journal);
    }
};

TEST_F(NetworkClientTest, PlayersShareARoomUntilItIsFullThenTheNextJoinCreatesANewOne) {
    // These references stay good as more clients are added, because the fixture's vector holds
    // pointers and growing it does not move the clients.
    NetworkClient& a = Connected("Player1");
    NetworkClient& b = Connected("Player2");
    NetworkClient& c = Connected("Player3");
    NetworkClient& d = Connected("Player4");
    Journal journal;
    a.AddCallbackTarget(&journal);

    JoinOrCreate(a, "RoomA");
    EXPECT_TRUE(journal.Has("joined"));
    EXPECT_TRUE(a.IsMasterClient());
    JoinOrCreate(b, "RoomB");
    JoinOrCreate(c, "RoomC");
    for (NetworkClient* client : {&a, &b, &c}) {
        ASSERT_NE(client->CurrentRoom(), nullptr);
        EXPECT_EQ(client->CurrentRoom()->Name, "RoomA");
    }
    // The first client learns of later joins from the server, so its own player count may lag
    // behind the others and has to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return a.CurrentRoom()->PlayerCount() == 3; }));
    EXPECT_FALSE(b.IsMasterClient());
    EXPECT_EQ(c.CurrentRoom()->Players[1].nickname, "Player2");

    // RoomA holds its three players, so the random join fails and the fourth client falls back to
    // creating RoomD, where it is master.
    JoinOrCreate(d, "RoomD");
    EXPECT_EQ(d.CurrentRoom()->Name, "RoomD");
    EXPECT_TRUE(d.IsMasterClient());
    EXPECT_EQ(server->core().roomCount(), 2);
    NetworkClient& lobby = Connected("Player5");
    // This client has joined no room, yet knows the number of rooms as soon as it is connected.
    EXPECT_EQ(lobby.CountOfRooms(), 2);
}

TEST_F(NetworkClientTest, PosesStreamToTheOtherClientAndTheRemoteCopySmoothsTowardThem) {
    NetworkClient& a = Connected("Player1");
    NetworkClient& b = Connected("Player2");
    JoinOrCreate(a, "Room1");
    JoinOrCreate(b, "Room1");

    engine::SceneObject* mine = a.Instantiate("Avatar", {0, 0, 0}, {1, 0, 0, 0});
    ASSERT_NE(mine, nullptr);
    auto* view = mine->GetComponent<netsdk::NetworkView>();
    EXPECT_TRUE(view->IsMine());
    // The copy appears only once the server has passed the instantiation on; both sides then know
    // it by the same viewID.
    ASSERT_TRUE(PumpUntil([&] { return b.FindView(view->viewID) != nullptr; }));
    netsdk::NetworkView* copy = b.FindView(view->viewID);
    EXPECT_FALSE(copy->IsMine());
    EXPECT_EQ(copy->ownerActorNr, a.LocalActorNumber());

    const engine::Quaternion turned = engine::QuaternionMath::Euler(0, 90, 0);
    mine->transform()->SetPositionAndRotation({3, 0, 0}, turned);
    auto* remote = copy->GetComponent<PoseAvatar>();
    ASSERT_TRUE(PumpUntil([&] { return remote->networkPosition == engine::Vector3(3, 0, 0); }));
    // PoseAvatar reads position and rotation in the same call, so once the position has arrived
    // the rotation is current too.
    EXPECT_LT(engine::QuaternionMath::Angle(remote->networkRotation, turned), 0.01f);
    // Pumping delivers the target pose but runs no physics step, so the copy has not begun to
    // glide yet.
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(0, 0, 0));

    // One unit and a hundred degrees a second at most: after one second it is a third of the way
    // and has finished the quarter turn; after three it is there.
    Simulate(1.0f);
    EXPECT_NEAR(copy->transform()->position().x, 1.0f, 0.03f);
    EXPECT_LT(engine::QuaternionMath::Angle(copy->transform()->rotation(), turned), 0.5f);
    // That makes 3.5 s in all, enough for 3 units at one unit a second. No pump runs meanwhile, so
    // the copy glides toward a fixed target.
    Simulate(2.5f);
    EXPECT_NEAR(copy->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(mine->transform()->position(), engine::Vector3(3, 0, 0));
}

TEST_F(NetworkClientTest, UpdatesLeaveAtTheSendRate) {
    NetworkClient& a = Connected("Player1");
    NetworkClient& b = Connected("Player2");
    JoinOrCreate(a, "Room1");
    JoinOrCreate(b, "Room1");
    engine::SceneObject* mine = a.Instantiate("Avatar", {0, 0, 0}, {1, 0, 0, 0});
    const int id = mine->GetComponent<netsdk::NetworkView>()->viewID;
    ASSERT_TRUE(PumpUntil([&] { return b.FindView(id) != nullptr; }));
    auto* remote = b.FindView(id)->GetComponent<PoseAvatar>();
    // Counting starts after the first update has been read, so the time taken to set up the copy
    // is not part of the measured second.
    ASSERT_TRUE(PumpUntil([&] { return remote->updatesRead > 0; }));
    // A second of client time in 10 ms rounds at 10 updates a second, whatever the wall clock does.
    const int before = remote->updatesRead;
    for (int round = 0; round < 100; ++round) {
        Pump();
    }
    // The tolerance allows 8 to 12, since an update may be under way when the count starts or
    // ends. The avatar never moves here, so updates are expected even for an unchanged pose.
    EXPECT_NEAR(remote->updatesRead - before, 10, 2);
}

TEST_F(NetworkClientTest, AClientLeavingHandsMasterToAnother) {
    NetworkClient& a = Connected("Player1");
    NetworkClient& b = Connected("Player2");
    JoinOrCreate(a, "Room1");
    JoinOrCreate(b, "Room1");
    Journal journal;
    b.AddCallbackTarget(&journal);
    ASSERT_FALSE(b.IsMasterClient());

    a.Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return b.IsMasterClient(); }));
    // PumpUntil tests its condition after a whole round, so the notification must have come no
    // later than the round that made this client master.
    EXPECT_TRUE(journal.Has("master " + std::to_string(b.LocalActorNumber())));
    EXPECT_EQ(b.CurrentRoom()->PlayerCount(), 1);
    // The server must name the same master as the client does, or the two would disagree about who
    // leads the room.
    EXPECT_EQ(server->core().masterOf("Room1"), b.LocalActorNumber());
}

TEST_F(NetworkClientTest, DestroyingReachesEveryCopyButOnlyTheOwnerMayDoIt) {
    NetworkClient& a = Connected("Player1");
    NetworkClient& b = Connected("Player2");
    JoinOrCreate(a, "Room1");
    JoinOrCreate(b, "Room1");
    engine::SceneObject* mine = a.Instantiate("Avatar", {0, 0, 0}, {1, 0, 0, 0});
    const int id = mine->GetComponent<netsdk::NetworkView>()->viewID;
    ASSERT_TRUE(PumpUntil([&] { return b.FindView(id) != nullptr; }));

    // The second client holds only a copy of the first one's avatar, so its request is refused on
    // the spot with false.
    EXPECT_FALSE(b.Destroy(b.FindView(id)->gameObject()));
    EXPECT_TRUE(a.Destroy(mine));
    ASSERT_TRUE(PumpUntil([&] { return b.FindView(id) == nullptr; }));
    Frame();
    // Owner's object and remote copy live in the same world, so one empty search shows that both
    // are gone.
    EXPECT_TRUE(engine::Find::ObjectsOfType<PoseAvatar>().empty());
}

TEST_F(NetworkClientTest, TheMastersSceneLoadsAreFollowedByTheRoom) {
    int arenaBuilds = 0;
    engine::SceneManager::Get().Register(5, "Arena", [&](engine::Scene&) { ++arenaBuilds; });
    engine::SceneManager::Get().Register(6, "Yard", [](engine::Scene&) {});
    NetworkClient& a = Connected("Player1");
    NetworkClient& b = Connected("Player2");
    a.AutomaticallySyncScene = true;
    b.AutomaticallySyncScene = true;
    JoinOrCreate(a, "Room1");
    JoinOrCreate(b, "Room1");

    engine::SceneManager::Get().LoadScene(5);
    EXPECT_EQ(arenaBuilds, 1);
    // Both clients share this world, so move it elsewhere quietly to see the follower act.
    a.AutomaticallySyncScene = false;
    // With syncing off on the master, this load stays its own and the room's scene remains 5. The
    // second client then has to load the arena again, which raises arenaBuilds from 1 to 2.
    engine::SceneManager::Get().LoadScene(6);
    ASSERT_TRUE(PumpUntil([&] { return b.CurrentRoom()->Scene == 5; }));
    Frame();
    EXPECT_EQ(arenaBuilds, 2);
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->buildIndex(), 5);

    NetworkClient& late = Connected("Player3");
    JoinOrCreate(late, "Room1");
    // Rooms made by JoinOrCreate hold three, so this client still fits. It gets the scene number
    // along with the room, with no further pumping after the join.
    EXPECT_EQ(late.CurrentRoom()->Scene, 5);
}

TEST_F(NetworkClientTest, NoServerAtTheAddressReportsAFailedConnection) {
    NetworkClient& client = AddClient("Player1");
    // The port is noted while the server still runs; after Stop nothing of the fixture answers
    // there.
    const std::uint16_t port = server->port();
    server->Stop();
    client.settings.port = port;
    client.settings.connectTimeout_ms = 500;
    Journal journal;
    client.AddCallbackTarget(&journal);
    // Starting the attempt succeeds even with no server; the failure arrives later as a
    // notification.
    ASSERT_TRUE(client.ConnectUsingSettings());
    ASSERT_TRUE(PumpUntil([&] { return !journal.lines.empty(); }));
    // Comparing the whole list also shows that no connected notice came before the failure.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"disconnected ConnectFailed"});
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(NetworkClientTest, OfflineModeConnectsAndMakesLocalRooms) {
    NetworkClient& client = AddClient("Player1");
    client.OfflineMode = true;
    Journal journal;
    client.AddCallbackTarget(&journal);
    ASSERT_TRUE(client.ConnectUsingSettings());
    EXPECT_TRUE(journal.lines.empty()); // notifications wait for the pump
    Pump();
    ASSERT_TRUE(client.JoinRandomRoom());
    Pump();
    // The random join finds no room to enter but makes a local one, so there is no failure notice
    // between the two lines.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"connected", "joined"}));
    EXPECT_TRUE(client.IsMasterClient());
    engine::SceneObject* avatar = client.Instantiate("Avatar", {1, 0, 0}, {1, 0, 0, 0});
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->GetComponent<netsdk::NetworkView>()->IsMine());
    // The server is up the whole time, so a count of zero shows that offline mode did not contact
    // it.
    EXPECT_EQ(server->stats().connects, 0u);
}

} // namespace
