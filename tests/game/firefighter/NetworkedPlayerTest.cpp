/*
 * Runs a room server and two network clients inside one simulated world to check that a networked
 * firefighter is spawned, copied to the other player, smoothed and replaced. SetUp has to put the
 * server, the game manager and the spawn template in place before the clients connect and share a
 * room. Tests then spawn through RefreshInstance and find the second client's copy by its view ID.
 * Pump keeps the two sides talking: a plain Step serves neither the server nor the second client.
 */
#include "FirefighterScene.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "game/missions/GameManager.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/netsdk/Network.h"
#include "packages/netsdk/NetworkView.h"
#include "packages/netsdk/RoomServer.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::MovementInput;

constexpr const char* kPlayerTemplate = "Networked Firefighter";

/// Owner's side: the world's own connection. Other side: a second player's client in the same
/// world, so both copies of a networked firefighter live side by side.
class NetworkedPlayerTest : public testing_support::FirefighterScene {
protected:
    // Declared before the second client, so it is destroyed after it.
    std::unique_ptr<netsdk::RoomServer> server;
    netsdk::NetworkClient other;
    camera_rig::OrbitCamera* rig = Make("Player Rig")->AddComponent<camera_rig::OrbitCamera>();
    MovementInput* playerTemplate = nullptr;
    // Hides the base scene's player object of the same name. It is empty until RefreshInstance
    // fills it, and it tests false once the firefighter it refers to is destroyed.
    engine::Ref<MovementInput> player;

    void SetUp() override {
        netsdk::RoomServerOptions options;
        // Port 0 asks the system for any free port. The clients therefore have to read the real
        // one from the started server below.
        options.port = 0;
        // The simulated clock runs far ahead of the wall clock the server meters updates by.
        options.rules.messagesPerSecond = 1e6;
        options.rules.messageBurst = 1e6;
        server = std::make_unique<netsdk::RoomServer>(options);
        ASSERT_TRUE(server->Start());
        // Both copies of one player share this world; on two devices they would never meet.
        engine::Physics::IgnoreLayerCollision(kPlayerLayer, kPlayerLayer);
        MakeGameManager();
        RegisterPlayerTemplate();
        // Carries the same name as the builder registered just above, and stays inactive so that
        // it does not act as one more firefighter in the scene.
        engine::SceneObject* templateObject = Make(kPlayerTemplate);
        templateObject->SetActive(false);
        playerTemplate = templateObject->AddComponent<MovementInput>();

        netsdk::NetworkClient& owner = netsdk::Network::Client();
        for (netsdk::NetworkClient* client : {&owner, &other}) {
            client->settings.port = server->port();
            ASSERT_TRUE(client->ConnectUsingSettings());
        }
        ASSERT_TRUE(PumpUntil([&] { return owner.IsConnected() && other.IsConnected(); }));
        owner.CreateRoom("Fire Station", netsdk::RoomOptions{});
        ASSERT_TRUE(PumpUntil([&] { return owner.InRoom(); }));
        // A random join needs a room to find, so the owner has to be inside his first. It is the
        // only room this server has been given.
        other.JoinRandomRoom();
        ASSERT_TRUE(PumpUntil([&] { return other.InRoom(); }));
    }
    void TearDown() override {
        // The owner is the shared client behind Network, not a member of the fixture, so a
        // connection left open could carry over into the next test.
        netsdk::Network::Client().Disconnect();
        other.Disconnect();
    }

    void MakeGameManager() {
        engine::SceneObject* holder = Make("GameManager");
        // Kept inactive while its fields are filled, so the manager starts up with the loading
        // screen, the bar and the multiplayer flag already set.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<game::GameManager>();
        manager->loadingScreen = Make("Loading Screen")->AddComponent<engine::CanvasGroup>();
        manager->loadingBar = Make("Loading Bar");
        manager->multiplayer = true;
        holder->SetActive(true);
    }
    void RegisterPlayerTemplate() {
        // The builder captures this fixture to reach MakePlayer and the camera rig, so it may run
        // only while the fixture is alive. Each SetUp registers a new one.
        engine::TemplateRegistry::Get().Register(kPlayerTemplate, [this] {
            engine::SceneObject* object = MakePlayer();
            object->SetName(kPlayerTemplate);
            object->AddComponent<netsdk::NetworkView>();
            object->GetComponent<MovementInput>()->camRigs = {rig};
            return object;
        });
    }

    /// One frame of the world (which pumps the owner's connection) with the server and the other
    /// player's client served around it.
    void Pump() {
        server->Service(0);
        other.Service(world.clock().unscaledTime);
        Step();
    }
    template <typename Condition> bool PumpUntil(Condition done) {
        // The limit turns a condition that never comes true into a false result instead of a hang.
        // The sleeps give the sockets at least 2000 * 200 microseconds = 0.4 seconds of real time,
        // however fast the simulated clock runs.
        for (int round = 0; round < 2000; ++round) {
            Pump();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    /// The other player's copy of `mine`, once it arrived.
    MovementInput* RemoteCopy(const MovementInput& mine) {
        // Both clients know the firefighter by the same view ID, which is what links the two
        // copies. The result is null if the copy does not arrive within the pumped rounds.
        const int id = mine.GetComponent<netsdk::NetworkView>()->viewID;
        MovementInput* copy = nullptr;
        PumpUntil([&] {
            netsdk::NetworkView* view = other.FindView(id);
            copy = view != nullptr ? view->GetComponent<MovementInput>() : nullptr;
            return copy != nullptr;
        });
        return copy;
    }

    static float Degrees(const Quaternion& a, const Quaternion& b) {
        // A quaternion and its negative are the same rotation, hence the absolute value, and the
        // minimum stops rounding above 1 from making acos return NaN. A dot product of 0.5 gives 2
        // * 60 = 120 degrees.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

TEST_F(NetworkedPlayerTest, SerialisationWritesPositionThenRotationAndReadsWholeUpdatesOnly) {
    MovementInput::RefreshInstance(player, *playerTemplate, {1, 1, 2});
    ASSERT_TRUE(player);
    const Quaternion turned = glm::angleAxis(glm::radians(40.0f), Vector3(0, 1, 0));
    player->transform()->SetRotation(turned);

    netsdk::SerializationStream written;
    player->OnSerializeView(written);
    ASSERT_EQ(written.values().size(), 2u);
    EXPECT_EQ(std::get<Vector3>(written.values()[0]), player->transform()->position());
    EXPECT_LT(Degrees(std::get<Quaternion>(written.values()[1]), turned), 0.1f);

    netsdk::SerializationStream whole({Vector3(5, 1, 5), turned});
    player->OnSerializeView(whole);
    EXPECT_EQ(player->networkPosition, Vector3(5, 1, 5));
    EXPECT_LT(Degrees(player->networkRotation, turned), 0.1f);

    // A position without its rotation is an incomplete update, so the target read just before must
    // survive it.
    netsdk::SerializationStream half({Vector3(9, 9, 9)});
    player->OnSerializeView(half);
    EXPECT_EQ(player->networkPosition, Vector3(5, 1, 5));
}

TEST_F(NetworkedPlayerTest, RemoteCopyStartsAtTheSpawnPoseAndSmoothsTowardTheOwner) {
    MovementInput::RefreshInstance(player, *playerTemplate, {3, 1, 0});
    ASSERT_TRUE(player);
    MovementInput* remote = RemoteCopy(*player);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->networkPosition, Vector3(3, 1, 0));
    EXPECT_EQ(rig->follow.Get(), player->transform());
    EXPECT_EQ(rig->lookAt.Get(), player->transform());

    // The owner walks off sideways; the other copy never moves faster than the bounded glide,
    // even with this device's stick pushed too.
    script.SetAxis("Horizontal", 1.0f);
    for (int frame = 0; frame < 100; ++frame) {
        const Vector3 before = remote->transform()->position();
        const Quaternion turnedBefore = remote->transform()->rotation();
        Pump();
        // The limits amount to 1 metre and 100 degrees per second for one step, plus a little for
        // rounding.
        EXPECT_LE(glm::length(remote->transform()->position() - before), kStep + 1e-4f);
        EXPECT_LE(Degrees(remote->transform()->rotation(), turnedBefore), 100.0f * kStep + 0.05f);
    }
    script.ClearAxis("Horizontal");
    const Vector3 ownerAt = player->transform()->position();
    // Shows that both copies really travelled; the limits in the loop would also hold if nothing
    // had moved.
    EXPECT_GT(glm::length(ownerAt - Vector3(3, 1, 0)), 1.5f);
    EXPECT_GT(glm::length(remote->transform()->position() - Vector3(3, 1, 0)), 1.0f);

    // With the axis cleared the owner stops, so the copy can close the rest of the gap. Both poses
    // are read again in each round.
    ASSERT_TRUE(PumpUntil([&] {
        return glm::length(remote->transform()->position() - player->transform()->position()) < 1e-3f &&
               Degrees(remote->transform()->rotation(), player->transform()->rotation()) < 0.1f;
    }));
    // The rig is shared by both copies, so a remote one that claimed the camera would show here.
    EXPECT_NE(rig->follow.Get(), remote->transform());
}

TEST_F(NetworkedPlayerTest, LocalPlayerWithoutControlStillRunsItsInput) {
    MovementInput::RefreshInstance(player, *playerTemplate, {0, 1, 3});
    ASSERT_TRUE(player);
    // With multiplayer on, this flag does not stop the owner's own firefighter: the 30 steps must
    // carry him more than 0.3 metres from his start at z = 3.
    player->canControl = false;
    script.SetAxis("Vertical", 1.0f);
    Step(30);
    EXPECT_GT(player->transform()->position().z, 3.3f);
}

TEST_F(NetworkedPlayerTest, RefreshInstanceReplacesTheOldPlayerKeepingItsRotation) {
    MovementInput::RefreshInstance(player, *playerTemplate, {3, 1, 0});
    ASSERT_TRUE(player);
    // The first spawn has no earlier player to take a rotation from and gets the identity; glm's
    // constructor takes w first.
    EXPECT_EQ(player->transform()->rotation(), Quaternion(1, 0, 0, 0));
    const Quaternion turned = glm::angleAxis(glm::radians(120.0f), Vector3(0, 1, 0));
    player->transform()->SetRotation(turned);
    MovementInput* oldRemote = RemoteCopy(*player);
    ASSERT_NE(oldRemote, nullptr);
    // These references are taken before the replacement because they test false once their objects
    // are gone, which a raw pointer could not show.
    const engine::Ref<MovementInput> oldCopy(oldRemote);
    const engine::Ref<MovementInput> old = player;

    MovementInput::RefreshInstance(player, *playerTemplate, {-2, 1, 4});
    ASSERT_TRUE(player);
    EXPECT_NE(player.Get(), old.Get());
    EXPECT_EQ(player->transform()->position(), Vector3(-2, 1, 4));
    EXPECT_NEAR(Degrees(player->transform()->rotation(), turned), 0.0f, 0.01f);
    MovementInput* newRemote = RemoteCopy(*player);
    ASSERT_NE(newRemote, nullptr);
    EXPECT_EQ(newRemote->networkPosition, Vector3(-2, 1, 4));
    // Checked only after RemoteCopy has pumped at least one frame, which gives the destroy time to
    // finish. The other client's copy goes only once the news reaches it, so that check pumps
    // further.
    EXPECT_FALSE(old);
    EXPECT_TRUE(PumpUntil([&] { return !oldCopy; }));
}

} // namespace
