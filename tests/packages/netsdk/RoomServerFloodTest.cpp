#include "LoopbackRoom.h"
#include "packages/netsdk/EnetRuntime.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

using netsdk_testing::PoseAvatar;

/// Many connections from one other loopback address that only ever send what the server refuses,
/// and connect again whenever they are sent away.
class Flooder {
public:
    Flooder(std::uint16_t serverPort, int connections) {
        netsdk::AcquireEnet();
        ENetAddress local{};
        enet_address_set_host_ip(&local, "127.0.0.2");
        host_ = enet_host_create(&local, static_cast<std::size_t>(connections), 2, 0, 0);
        enet_address_set_host_ip(&server_, "127.0.0.1");
        server_.port = serverPort;
        for (int i = 0; host_ != nullptr && i < connections; ++i) {
            enet_host_connect(host_, &server_, 2, 0);
        }
    }
    ~Flooder() {
        if (host_ != nullptr) {
            enet_host_destroy(host_);
        }
        netsdk::ReleaseEnet();
    }
    Flooder(const Flooder&) = delete;
    Flooder& operator=(const Flooder&) = delete;

    bool ready() const { return host_ != nullptr; }

    /// Sends a burst of garbage on every open connection and reconnects the ones the server closed.
    void Round() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                enet_host_connect(host_, &server_, 2, 0);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
            }
        }
        static const std::uint8_t garbage[] = {0xde, 0xad, 0xbe, 0xef, 0x01};
        for (std::size_t i = 0; i < host_->peerCount; ++i) {
            ENetPeer& peer = host_->peers[i];
            if (peer.state != ENET_PEER_STATE_CONNECTED) {
                continue;
            }
            for (int n = 0; n < 20; ++n) {
                enet_peer_send(&peer, 1, enet_packet_create(garbage, sizeof garbage, 0));
                ++sent;
            }
        }
        enet_host_flush(host_);
    }

    std::uint64_t sent = 0;

private:
    ENetHost* host_ = nullptr;
    ENetAddress server_{};
};

class RoomServerFloodTest : public netsdk_testing::LoopbackRoom {};

TEST_F(RoomServerFloodTest, AWellBehavedClientJoinsAndRelaysThroughAFloodFromOneAddress) {
    engine::LogCapture log;
    Flooder flood(server->port(), 64);
    ASSERT_TRUE(flood.ready());
    const auto floodedPump = [&](auto done) {
        for (int round = 0; round < 3000; ++round) {
            flood.Round();
            Pump();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    };
    for (int round = 0; round < 50; ++round) {
        flood.Round();
        Pump();
    }

    netsdk::NetworkClient& a = AddClient("Player1");
    netsdk::NetworkClient& b = AddClient("Player2");
    ASSERT_TRUE(a.ConnectUsingSettings());
    ASSERT_TRUE(b.ConnectUsingSettings());
    ASSERT_TRUE(floodedPump([&] { return a.IsConnected() && b.IsConnected(); }));
    netsdk::RoomOptions options;
    options.MaxPlayers = 4;
    ASSERT_TRUE(a.CreateRoom("Room1", options));
    ASSERT_TRUE(floodedPump([&] { return a.InRoom(); }));
    ASSERT_TRUE(b.JoinRandomRoom());
    ASSERT_TRUE(floodedPump([&] { return b.InRoom(); }));
    engine::SceneObject* mine = a.Instantiate("Avatar", {0, 0, 0}, {1, 0, 0, 0});
    const int id = mine->GetComponent<netsdk::NetworkView>()->viewID;
    ASSERT_TRUE(floodedPump([&] { return b.FindView(id) != nullptr; }));
    auto* remote = b.FindView(id)->GetComponent<PoseAvatar>();
    ASSERT_TRUE(floodedPump([&] { return remote->updatesRead > 0; }));
    const int before = remote->updatesRead;
    ASSERT_TRUE(floodedPump([&] { return remote->updatesRead >= before + 10; }));

    EXPECT_TRUE(a.InRoom());
    EXPECT_TRUE(b.InRoom());
    EXPECT_GT(server->stats().refused, 0u) << "one address was held to its share of the peers";
    EXPECT_GT(server->stats().kicked, 0u) << "peers that kept sending garbage were sent away";
    EXPECT_GT(flood.sent, 1000u);
    // Lines per connection and per disconnect, not per refused message.
    EXPECT_LT(log.Count("drop from peer"), static_cast<int>(server->stats().connects));
    EXPECT_LT(log.lines().size(), static_cast<std::size_t>(flood.sent / 10));
}

} // namespace
