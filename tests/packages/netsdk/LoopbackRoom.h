#pragma once

#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "packages/netsdk/NetworkClient.h"
#include "packages/netsdk/NetworkView.h"
#include "packages/netsdk/PoseSmoothing.h"
#include "packages/netsdk/RoomServer.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace netsdk_testing {

/// Shares its object's pose like a networked character: the owner writes position then rotation,
/// remote copies read them and glide toward them every physics step.
class PoseAvatar : public engine::Component, public netsdk::Observable {
public:
    engine::Vector3 networkPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion networkRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int updatesRead = 0;

    void OnSerializeView(netsdk::SerializationStream& stream) override {
        if (stream.isWriting()) {
            stream.SendNext(transform()->position());
            stream.SendNext(transform()->rotation());
        } else if (stream.Receive(networkPosition) && stream.Receive(networkRotation)) {
            ++updatesRead;
        }
    }
    void Awake() override {
        networkPosition = transform()->position();
        networkRotation = transform()->rotation();
    }
    void FixedUpdate() override {
        auto* view = GetComponent<netsdk::NetworkView>();
        if (view != nullptr && view->client() != nullptr && !view->IsMine()) {
            netsdk::PoseSmoothing::Step(*transform(), networkPosition, networkRotation,
                                        engine::Time::fixedDeltaTime());
        }
    }
};

/// A room server on a free loopback port and clients that talk to it, all pumped by the test.
class LoopbackRoom : public testing_support::WorldTest {
protected:
    std::unique_ptr<netsdk::RoomServer> server;
    std::vector<std::unique_ptr<netsdk::NetworkClient>> clients;
    double now = 0.0;

    void SetUp() override {
        engine::TemplateRegistry::Get().Register("Avatar", [] {
            engine::SceneObject* root = engine::SceneObject::Create("Avatar");
            root->AddComponent<netsdk::NetworkView>();
            root->AddComponent<PoseAvatar>();
            return root;
        });
        netsdk::RoomServerOptions options;
        options.port = 0;
        server = std::make_unique<netsdk::RoomServer>(options);
        ASSERT_TRUE(server->Start());
        ASSERT_NE(server->port(), 0);
    }

    void TearDown() override { clients.clear(); }

    netsdk::NetworkClient& AddClient(const std::string& nickname) {
        clients.push_back(std::make_unique<netsdk::NetworkClient>());
        netsdk::NetworkClient& client = *clients.back();
        client.NickName = nickname;
        client.GameVersion = "v1";
        client.settings.port = server->port();
        return client;
    }

    /// One round: the server and every client handle what arrived; 10 ms of client time pass.
    void Pump() {
        server->Service(0);
        now += 0.01;
        for (auto& client : clients) {
            client->Service(now);
        }
    }

    /// Pumps until `done` holds or a generous bound of rounds has passed.
    template <typename Condition> bool PumpUntil(Condition done) {
        for (int round = 0; round < 2000; ++round) {
            Pump();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    netsdk::NetworkClient& Connected(const std::string& nickname) {
        netsdk::NetworkClient& client = AddClient(nickname);
        EXPECT_TRUE(client.ConnectUsingSettings());
        EXPECT_TRUE(PumpUntil([&] { return client.IsConnected(); }));
        return client;
    }
};

} // namespace netsdk_testing
