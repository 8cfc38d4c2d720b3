#include "packages/netsdk/RoomCore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using netsdk::Message;
using netsdk::MessageType;

namespace {

/// Keeps every message the core sends, decoded, per peer.
class Outbox : public netsdk::ServerTransport {
public:
    void Send(std::uint32_t peer, const netsdk::Bytes& bytes, netsdk::Delivery) override {
        auto message = netsdk::Decode(bytes);
        ASSERT_TRUE(message) << "the server sent something it would refuse itself";
        sent[peer].push_back(*message);
    }
    void Disconnect(std::uint32_t peer) override { disconnected.push_back(peer); }
    std::vector<Message> Of(std::uint32_t peer, MessageType type) const {
        std::vector<Message> found;
        if (auto it = sent.find(peer); it != sent.end()) {
            for (const Message& m : it->second) {
                if (m.type == type) {
                    found.push_back(m);
                }
            }
        }
        return found;
    }
    std::map<std::uint32_t, std::vector<Message>> sent;
    std::vector<std::uint32_t> disconnected;
};

class RoomCoreTest : public ::testing::Test {
protected:
    // The clock lambda reads this field through the fixture, so a test moves the core's time by
    // changing it. It stands still otherwise.
    double now = 0.0;
    Outbox outbox;
    // Members are built in declaration order, so the outbox and the clock value must stay above
    // the core that uses them.
    netsdk::RoomCore core{outbox, Rules()};
    engine::LogCapture log;

    netsdk::RoomRules Rules() {
        netsdk::RoomRules rules;
        rules.clock = [this] { return now; };
        return rules;
    }

    void Deliver(std::uint32_t peer, const Message& m) {
        const netsdk::Bytes bytes = netsdk::Encode(m);
        core.OnReceive(peer, bytes.data(), bytes.size());
    }
    // Runs the whole handshake. The Hello goes through OnReceive like other traffic, so it also
    // uses up one message of the peer's rate allowance.
    void Connect(std::uint32_t peer, const std::string& nickname = "Player") {
        core.OnConnect(peer, "127.0.0.1:" + std::to_string(40000 + peer));
        Message hello;
        hello.type = MessageType::Hello;
        hello.text = "v1";
        hello.nickname = nickname;
        Deliver(peer, hello);
    }
    void Create(std::uint32_t peer, const std::string& room, std::uint8_t maxPlayers, bool cleanup = true) {
        Message create;
        create.type = MessageType::CreateRoom;
        create.text = room;
        create.maxPlayers = maxPlayers;
        create.cleanupCacheOnLeave = cleanup;
        Deliver(peer, create);
    }
    void JoinRandom(std::uint32_t peer) {
        Message join;
        join.type = MessageType::JoinRandom;
        Deliver(peer, join);
    }
    // Expects that the peer joined exactly once. With no Joined message it returns a default one,
    // so the caller's comparisons fail instead of reading an empty list.
    Message Joined(std::uint32_t peer) {
        auto joined = outbox.Of(peer, MessageType::Joined);
        EXPECT_EQ(joined.size(), 1u);
        return joined.empty() ? Message{} : joined.back();
    }
    void Spawn(std::uint32_t peer, std::uint32_t viewId) {
        Message spawn;
        spawn.type = MessageType::Instantiate;
        spawn.viewId = viewId;
        spawn.text = "Firefighter";
        Deliver(peer, spawn);
    }
    void Stream(std::uint32_t peer, std::uint32_t viewId, engine::Vector3 position) {
        Message stream;
        stream.type = MessageType::Stream;
        stream.viewId = viewId;
        // A stream carries its pose as plain values, position first and rotation second; the core
        // takes the object's latest position from them.
        stream.values = {position, engine::Quaternion{1, 0, 0, 0}};
        Deliver(peer, stream);
    }
};

TEST_F(RoomCoreTest, RandomJoinsFillARoomUpToItsSizeThenFail) {
    Connect(1);
    JoinRandom(1);
    ASSERT_EQ(outbox.Of(1, MessageType::JoinRandomFailed).size(), 1u);
    // With no room at all the failure reports a count of 0. Further down, the full room still
    // counts as 1, which lets a client tell the two situations apart.
    EXPECT_EQ(outbox.Of(1, MessageType::JoinRandomFailed)[0].roomCount, 0);

    Create(1, "Room1", 2);
    EXPECT_EQ(Joined(1).actor, 1u);
    Connect(2);
    JoinRandom(2);
    const Message second = Joined(2);
    EXPECT_EQ(second.text, "Room1");
    EXPECT_EQ(second.master, 1u);
    ASSERT_EQ(second.players.size(), 2u);
    EXPECT_EQ(outbox.Of(1, MessageType::PlayerJoined).size(), 1u);

    Connect(3);
    JoinRandom(3);
    EXPECT_TRUE(outbox.Of(3, MessageType::Joined).empty());
    ASSERT_EQ(outbox.Of(3, MessageType::JoinRandomFailed).size(), 1u);
    EXPECT_EQ(outbox.Of(3, MessageType::JoinRandomFailed)[0].roomCount, 1);
    EXPECT_EQ(core.playerCount("Room1"), 2);
    // Creating a room counts as a join: peer 1 by creating and peer 2 by joining make 2, while the
    // two failed attempts add nothing.
    EXPECT_EQ(core.stats().joins, 2u);
}

TEST_F(RoomCoreTest, RoomSizesAreBoundedAndNamesAreUnique) {
    Connect(1);
    Create(1, "Big", 200);
    // A size of 200 is lowered to the limit of 20 and the room is still created, so the sender has
    // to read the real size from the reply.
    EXPECT_EQ(Joined(1).maxPlayers, 20);
    Connect(2);
    Create(2, "Big", 4);
    ASSERT_EQ(outbox.Of(2, MessageType::CreateRoomFailed).size(), 1u);
    EXPECT_FALSE(outbox.Of(2, MessageType::CreateRoomFailed)[0].text.empty());
    EXPECT_EQ(core.roomCount(), 1);
}

TEST_F(RoomCoreTest, ClosedAndHiddenRoomsAreNotJoinedAtRandom) {
    Connect(1);
    Message create;
    create.type = MessageType::CreateRoom;
    create.text = "Closed";
    create.open = false;
    Deliver(1, create);
    create.text = "Hidden";
    // Opened again so that being hidden is the one thing that keeps this second room out of the
    // random choice.
    create.open = true;
    create.visible = false;
    Connect(2);
    Deliver(2, create);
    Connect(3);
    JoinRandom(3);
    EXPECT_EQ(outbox.Of(3, MessageType::JoinRandomFailed).size(), 1u);
}

TEST_F(RoomCoreTest, TheLongestPresentPlayerBecomesMasterWhenTheMasterLeaves) {
    Connect(1);
    Create(1, "Room1", 20);
    Connect(2);
    JoinRandom(2);
    Connect(3);
    JoinRandom(3);
    core.OnDisconnect(1);
    // Actors 2 and 3 remain, and 2 entered first. Peer and actor numbers coincide here because the
    // peers join in numeric order.
    EXPECT_EQ(core.masterOf("Room1"), 2);
    for (std::uint32_t peer : {2u, 3u}) {
        auto left = outbox.Of(peer, MessageType::PlayerLeft);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].actor, 1u);
        EXPECT_EQ(left[0].master, 2u);
    }
    // These departures come after the PlayerLeft checks, since peer 2 leaving would send peer 3 a
    // second notice and break the count of one.
    core.OnDisconnect(2);
    core.OnDisconnect(3);
    EXPECT_EQ(core.roomCount(), 0);
    EXPECT_TRUE(log.Contains("leave"));
}

TEST_F(RoomCoreTest, ObjectsRelayToTheRoomAndReachLateJoinersAtTheirLatestPose) {
    Connect(1);
    Create(1, "Room1", 20, /*cleanup=*/false);
    Connect(2);
    JoinRandom(2);
    Spawn(1, 1001);
    ASSERT_EQ(outbox.Of(2, MessageType::Spawned).size(), 1u);
    EXPECT_EQ(outbox.Of(2, MessageType::Spawned)[0].actor, 1u);
    Stream(1, 1001, {4, 0, 2});
    ASSERT_EQ(outbox.Of(2, MessageType::Streamed).size(), 1u);
    // The sender already knows its own pose, so a stream is relayed to the others and not echoed.
    EXPECT_TRUE(outbox.Of(1, MessageType::Streamed).empty());

    Connect(3);
    JoinRandom(3);
    auto late = outbox.Of(3, MessageType::Spawned);
    ASSERT_EQ(late.size(), 1u);
    // Peer 3 joins after the stream, so its Spawned message must hold the streamed position and
    // not the one given at the spawn.
    EXPECT_EQ(late[0].position, (engine::Vector3{4, 0, 2}));

    // Without clean-up the leaver's object stays, and only the master may then remove it.
    core.OnDisconnect(1);
    EXPECT_TRUE(outbox.Of(3, MessageType::Destroyed).empty());
    Message destroy;
    destroy.type = MessageType::Destroy;
    destroy.viewId = 1001;
    Deliver(3, destroy);
    // Peer 3 neither owns the object nor is master, so its request is refused and counted as
    // foreign. Peer 2 became master when peer 1 left, so the same message works from there, and
    // peer 3 sees exactly one removal.
    EXPECT_EQ(core.stats().foreign, 1u);
    Deliver(2, destroy);
    EXPECT_EQ(outbox.Of(3, MessageType::Destroyed).size(), 1u);
}

TEST_F(RoomCoreTest, CleanUpRemovesALeaversObjectsForEveryone) {
    Connect(1);
    Create(1, "Room1", 20, /*cleanup=*/true);
    Connect(2);
    JoinRandom(2);
    Spawn(1, 1001);
    core.OnDisconnect(1);
    ASSERT_EQ(outbox.Of(2, MessageType::Destroyed).size(), 1u);
    EXPECT_EQ(outbox.Of(2, MessageType::Destroyed)[0].viewId, 1001u);
}

TEST_F(RoomCoreTest, BadMessagesAreDroppedAndCountedWhileTheServerKeepsServing) {
    Connect(1);
    Create(1, "Room1", 20);
    Connect(2);
    JoinRandom(2);
    Spawn(1, 1001);
    // The setup may already have relayed messages, so the later check compares with this value
    // instead of zero.
    const std::uint64_t relayedBefore = core.stats().relayed;

    const std::uint8_t garbage[] = {0xde, 0xad, 0xbe, 0xef, 0x00};
    core.OnReceive(2, garbage, sizeof garbage);
    std::vector<std::uint8_t> oversized(netsdk::kMaxMessageSize * 4, 0x01);
    core.OnReceive(2, oversized.data(), oversized.size());
    Message serverOnly;
    serverOnly.type = MessageType::Welcome;
    Deliver(2, serverOnly);
    // Undecodable bytes, an oversized packet and a message type that clients may not send land in
    // the same counter, one each.
    EXPECT_EQ(core.stats().malformed, 3u);

    Stream(2, 1001, {9, 9, 9}); // someone else's object
    Spawn(2, 1002);             // a view id of actor 1's range
    Message load;
    load.type = MessageType::LoadScene;
    load.scene = 4;
    Deliver(2, load); // not the master
    EXPECT_EQ(core.stats().foreign, 3u);
    EXPECT_EQ(core.stats().relayed, relayedBefore);
    EXPECT_TRUE(outbox.Of(1, MessageType::Streamed).empty());
    EXPECT_TRUE(outbox.Of(1, MessageType::SceneLoaded).empty());
    // Three malformed and three foreign messages make six drops, and each must leave a log line
    // naming the peer.
    EXPECT_GE(log.Count("drop from peer 2"), 6);

    // The peers are still served after the bad input: the owner can move its object, and the
    // master can load the scene that peer 2 was refused.
    Stream(1, 1001, {1, 2, 3});
    EXPECT_EQ(outbox.Of(2, MessageType::Streamed).size(), 1u);
    Deliver(1, load);
    EXPECT_EQ(outbox.Of(2, MessageType::SceneLoaded).size(), 1u);
}

TEST_F(RoomCoreTest, MessagesBeforeTheHandshakeAreDropped) {
    core.OnConnect(5, "127.0.0.1:1");
    JoinRandom(5);
    EXPECT_EQ(core.stats().malformed, 1u);
    // The indexing adds an empty list for peer 5 when nothing was sent to it, so the check holds
    // without a prior entry.
    EXPECT_TRUE(outbox.sent[5].empty());
}

TEST_F(RoomCoreTest, EachPeerIsHeldToItsMessageRate) {
    Connect(1);
    Create(1, "Room1", 20);
    Connect(2);
    JoinRandom(2);
    Spawn(1, 1001);
    // The burst allowance is 200 messages; three went into the handshake, the room and the spawn.
    for (int i = 0; i < 300; ++i) {
        Stream(1, 1001, {0, 0, 0});
    }
    // The clock does not move during the loop, so nothing refills: 200 - 3 leaves 197 streams that
    // pass, and 300 - 197 gives 103 dropped.
    EXPECT_EQ(core.stats().rateLimited, 103u);
    EXPECT_EQ(outbox.Of(2, MessageType::Streamed).size(), 197u);
    // The 103 drops share a single log line, so a flooding peer cannot flood the log as well.
    EXPECT_EQ(log.Count("over its message rate"), 1);

    now += 0.5; // refills 50 messages at 100 per second
    for (int i = 0; i < 60; ++i) {
        Stream(1, 1001, {0, 0, 0});
    }
    // The refill lets 50 of the 60 through, and 197 + 50 is 247.
    EXPECT_EQ(outbox.Of(2, MessageType::Streamed).size(), 247u);
    JoinRandom(2); // another peer is not affected
    // Peer 2 is already in a room, so its join counts as malformed. That shows the message got
    // past the rate check, which has a separate counter.
    EXPECT_EQ(core.stats().malformed, 1u);
}

TEST_F(RoomCoreTest, OneAddressHoldsOnlyItsShareOfThePeers) {
    const std::size_t limit = netsdk::RoomRules{}.maxPeersPerAddress;
    std::uint32_t peer = 1;
    for (; peer <= limit; ++peer) {
        EXPECT_TRUE(core.OnConnect(peer, "10.0.0.1:" + std::to_string(50000 + peer)));
    }
    for (int i = 0; i < 20; ++i, ++peer) {
        EXPECT_FALSE(core.OnConnect(peer, "10.0.0.1:" + std::to_string(50000 + peer)));
        EXPECT_EQ(outbox.disconnected.back(), peer);
    }
    EXPECT_EQ(core.stats().refused, 20u);
    EXPECT_EQ(log.Count("refused a connection from 10.0.0.1"), 1);

    // Another machine is not held back, and a slot freed on the first is usable again.
    EXPECT_TRUE(core.OnConnect(100, "10.0.0.2:5000"));
    core.OnDisconnect(1);
    EXPECT_TRUE(core.OnConnect(101, "10.0.0.1:6000"));
    Message hello;
    hello.type = MessageType::Hello;
    hello.text = "v1";
    Deliver(100, hello);
    EXPECT_EQ(outbox.Of(100, MessageType::Welcome).size(), 1u);

    now += netsdk::RoomRules{}.reportSeconds;
    core.Tick();
    EXPECT_EQ(log.Count("refused 19 more connections from 10.0.0.1"), 1);
}

TEST_F(RoomCoreTest, APeerThatNeverSaysHelloIsDisconnectedAtTheDeadline) {
    core.OnConnect(1, "10.0.0.1:1");
    Connect(2);
    const double deadline = netsdk::RoomRules{}.handshakeSeconds;
    now += deadline - 0.1;
    core.Tick();
    EXPECT_TRUE(outbox.disconnected.empty());
    now += 0.2;
    core.Tick();
    EXPECT_EQ(outbox.disconnected, std::vector<std::uint32_t>{1});
    EXPECT_EQ(core.stats().kicked, 1u);
    EXPECT_EQ(log.Count("disconnected peer 1 from 10.0.0.1:1: no handshake"), 1);
    // The greeted peer stays and is served.
    JoinRandom(2);
    EXPECT_EQ(outbox.Of(2, MessageType::JoinRandomFailed).size(), 1u);
}

TEST_F(RoomCoreTest, PeersThatKeepBreakingTheRulesAreDisconnected) {
    struct Case {
        const char* name;
        std::function<void(std::uint32_t)> misbehave;
        const char* reason;
    };
    const std::uint8_t garbage[] = {0xde, 0xad};
    const Case cases[] = {
        {"flooding",
         [&](std::uint32_t peer) {
             Stream(peer, peer * netsdk::kViewIdsPerActor + 1, {0, 0, 0});
         },
         "kept sending over its message rate"},
        {"garbage", [&](std::uint32_t peer) { core.OnReceive(peer, garbage, sizeof garbage); },
         "kept sending messages the server refuses"},
        {"someone else's object",
         [&](std::uint32_t peer) {
             Stream(peer, 1001, {0, 0, 0});
         },
         "kept sending messages the server refuses"},
    };
    Connect(1);
    Create(1, "Room1", 20);
    Spawn(1, 1001);
    std::uint32_t peer = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect(peer);
        JoinRandom(peer);
        Spawn(peer, Joined(peer).actor * netsdk::kViewIdsPerActor + 1);
        const std::size_t linesBefore = log.lines().size();
        const int reasonsBefore = log.Count(c.reason);
        int sent = 0;
        while (outbox.disconnected.empty() && sent < 5000) {
            c.misbehave(peer);
            ++sent;
        }
        ASSERT_EQ(outbox.disconnected, std::vector<std::uint32_t>{peer});
        EXPECT_LT(sent, 1000);
        EXPECT_EQ(log.Count(c.reason) - reasonsBefore, 1);
        // A drop line, the disconnect line and the room's leave line: not one line a message.
        EXPECT_LE(log.lines().size() - linesBefore, 4u);
        EXPECT_EQ(core.playerCount("Room1"), 1);
        // Whatever it still sends is ignored.
        c.misbehave(peer);
        EXPECT_EQ(outbox.disconnected.size(), 1u);
        outbox.disconnected.clear();
        ++peer;
        now += netsdk::RoomRules{}.reportSeconds;
        core.Tick();
    }
    // The player who kept to the rules relays throughout.
    Connect(peer);
    JoinRandom(peer);
    Stream(1, 1001, {1, 2, 3});
    EXPECT_EQ(outbox.Of(peer, MessageType::Streamed).size(), 1u);
}

TEST_F(RoomCoreTest, DropsAreReportedOncePerIntervalPerPeerAndKind) {
    Connect(1);
    Connect(2);
    const std::uint8_t garbage[] = {0xde, 0xad};
    for (int i = 0; i < 20; ++i) {
        core.OnReceive(1, garbage, sizeof garbage);
        core.OnReceive(2, garbage, sizeof garbage);
        JoinRandom(1);
        Message hello;
        hello.type = MessageType::Hello;
        hello.text = "v1";
        Deliver(1, hello); // a second handshake
    }
    EXPECT_EQ(log.Count("drop from peer 1: malformed message"), 1);
    EXPECT_EQ(log.Count("drop from peer 1: second handshake"), 1);
    EXPECT_EQ(log.Count("drop from peer 2: malformed message"), 1);
    EXPECT_EQ(log.Count("drop from peer"), 3);
    EXPECT_EQ(core.stats().malformed, 60u);

    now += netsdk::RoomRules{}.reportSeconds;
    core.Tick();
    EXPECT_EQ(log.Count("dropped 19 more from peer 1 in the last 10 s: malformed message"), 1);
    EXPECT_EQ(log.Count("dropped 19 more from peer 1 in the last 10 s: second handshake"), 1);
    EXPECT_EQ(log.Count("dropped 19 more from peer 2"), 1);
    core.Tick();
    EXPECT_EQ(log.Count("more from peer"), 3);
    // A new interval reports its first drop again.
    core.OnReceive(2, garbage, sizeof garbage);
    EXPECT_EQ(log.Count("drop from peer 2: malformed message"), 2);
    EXPECT_TRUE(outbox.disconnected.empty()) << "each peer stayed below the fault limit in each interval";
}

} // namespace
