/*
 * Checks how a streamer loads and unloads a chunk's scene as the player comes near or moves away.
 * A chunk marker is tied to a scene by name, and the streamer keeps the marker's isLoaded flag in
 * step with the scene manager. Some tests call LoadScene and UnloadScene directly, others go
 * through CheckChunks or let the streamer run on its own timer. Scene changes take effect over
 * later frames, so tests step the world before looking for the scene.
 */
#include "game/missions/ChunkLoading.h"
#include "game/missions/Chunk.h"

#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"

namespace {

class ChunkLoadingTest : public testing_support::WorldTest {
protected:
    // Counts runs of the scene builder, which shows a second load that the isLoaded flag alone
    // would hide.
    int builds = 0;
    game::ChunkLoading* streamer = nullptr;
    game::Chunk* harbour = nullptr;
    game::Chunk* park = nullptr;

    void SetUp() override {
        // A scene exists for Harbour but not for Park, which makes Park the chunk that cannot be
        // loaded.
        world.scenes().Register(10, "Harbour", [this](engine::Scene&) {
            ++builds;
            engine::SceneObject::Create("harbour crane");
        });
        harbour = Make("Harbour")->AddComponent<game::Chunk>();
        park = Make("Park")->AddComponent<game::Chunk>();
        streamer = Make("streamer")->AddComponent<game::ChunkLoading>();
        // Set before the first frame, because the streamer copies it into waitTime when it starts.
        streamer->checkOffset = 2.5f;
        Frame();
    }

    // Asks the scene manager and not the marker, so tests can compare the flag with what is really
    // there.
    bool HarbourIn() { return world.scenes().GetSceneByName("Harbour") != nullptr; }
};

TEST_F(ChunkLoadingTest, ChunkTakesItsObjectsNameAndNode) {
    EXPECT_FALSE(harbour->isLoaded);
    EXPECT_EQ(harbour->chunkName, "Harbour");
    EXPECT_EQ(harbour->chunkPosition.Get(), harbour->transform());
}

TEST_F(ChunkLoadingTest, StartCollectsTheMarkersAndPreparesTheWait) {
    ASSERT_EQ(streamer->chunks.size(), 2u);
    EXPECT_EQ(streamer->chunks[0].Get(), harbour);
    EXPECT_EQ(streamer->chunks[1].Get(), park);
    EXPECT_FLOAT_EQ(streamer->waitTime, 2.5f);
    EXPECT_EQ(game::ChunkLoading::Instance(), streamer);
}

TEST_F(ChunkLoadingTest, LoadingTwiceStartsOneAdditiveLoad) {
    streamer->LoadScene(*harbour);
    EXPECT_TRUE(harbour->isLoaded) << "marked when the load starts";
    // The flag went up as soon as the first load began, so this call is turned away although the
    // scene is not in yet.
    streamer->LoadScene(*harbour);
    Frames(3);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(HarbourIn());
    EXPECT_TRUE(engine::Find::ByName("streamer")) << "additive: the city stays";
    EXPECT_TRUE(engine::Find::ByName("harbour crane"));
}

TEST_F(ChunkLoadingTest, UnloadingAnUnloadedChunkDoesNothing) {
    engine::LogCapture log;
    streamer->UnloadScene(*harbour);
    Frames(2);
    EXPECT_FALSE(harbour->isLoaded);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ChunkLoadingTest, UnloadRemovesTheChunkAndALaterLoadBringsItBack) {
    streamer->LoadScene(*harbour);
    Frames(3);
    streamer->UnloadScene(*harbour);
    EXPECT_FALSE(harbour->isLoaded);
    Frames(2);
    EXPECT_FALSE(HarbourIn());
    EXPECT_FALSE(engine::Find::ByName("harbour crane"));
    streamer->LoadScene(*harbour);
    Frames(3);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(HarbourIn());
}

TEST_F(ChunkLoadingTest, UnloadWhileTheLoadIsUnderWayKeepsTheChunkMarkedLoaded) {
    // Starts the load past the streamer and holds back activation, so the scene stays pending for
    // as long as the test needs.
    world.scenes().LoadSceneAsync("Harbour", engine::LoadSceneMode::Additive)->allowSceneActivation = false;
    // Set by hand, since LoadScene, which normally does it, was bypassed.
    harbour->isLoaded = true;
    Frames(2);
    ASSERT_FALSE(HarbourIn());
    // Clearing the flag here would lose track of the pending scene, which could then come in with
    // its marker saying it is not loaded.
    streamer->UnloadScene(*harbour);
    EXPECT_TRUE(harbour->isLoaded) << "nothing to unload yet; the flag keeps the scene tracked";
}

TEST_F(ChunkLoadingTest, ChunkWithoutASceneStaysUnloaded) {
    streamer->LoadScene(*park);
    EXPECT_FALSE(park->isLoaded);
}

/// The truck's door stands in for the player while he drives, as it does in the city.
engine::SceneObject* DrivenTruck(float x) {
    engine::SceneObject* door = engine::SceneObject::Create("truck door");
    door->SetTag("Door");
    door->transform()->SetPosition({x, 0, 0});
    return door;
}

TEST_F(ChunkLoadingTest, ChecksLoadTheNearChunkAndUnloadItOnlyPastTheMargin) {
    // Park is moved far off so that the checks concern Harbour alone.
    park->transform()->SetPosition({10000, 0, 0});
    streamer->checkDistance = 100.0f;
    streamer->unloadMargin = 20.0f;
    engine::SceneObject* truck = DrivenTruck(0.0f);
    // Loading happens within 100 and unloading beyond 100 + 20 = 120. At 110 the answer depends on
    // the past: still in after 90, still out after 121. The gap stops a truck near the edge from
    // loading and unloading over and over. The last row, -60, shows that distance counts and not
    // the sign of x.
    const struct {
        float x;
        bool in;
    } drive[] = {{150, false}, {90, true}, {110, true}, {119, true}, {121, false}, {110, false}, {-60, true}};
    for (const auto& at : drive) {
        truck->transform()->SetPosition({at.x, 0, 0});
        streamer->CheckChunks();
        Frames(3);
        EXPECT_EQ(HarbourIn(), at.in) << "truck at " << at.x;
        EXPECT_EQ(harbour->isLoaded, at.in) << "truck at " << at.x;
    }
    EXPECT_EQ(streamer->playerTransform.Get(), truck->transform());
    // One build on reaching 90 and one on reaching -60; the stay between 90 and 119 adds none.
    EXPECT_EQ(builds, 2);
}

TEST_F(ChunkLoadingTest, WithoutAPlayerACheckLeavesEveryChunkAsItIs) {
    // Nothing here is tagged as a player or a door, so the check has no position to measure from.
    streamer->CheckChunks();
    Frames(3);
    EXPECT_FALSE(harbour->isLoaded);
    EXPECT_EQ(builds, 0);
}

TEST_F(ChunkLoadingTest, AStreamerToldToRunChecksOnItsOwnEveryWait) {
    // Leaves the new streamer as the one at work, so a scene that appears is its doing.
    engine::Destroy(streamer->gameObject());
    park->transform()->SetPosition({10000, 0, 0});
    auto* running = Make("running streamer")->AddComponent<game::ChunkLoading>();
    // Both fields are set before the first frame, so the streamer starts with them.
    running->canRunChunk = true;
    running->checkOffset = 1.0f;
    engine::SceneObject* truck = DrivenTruck(500.0f);
    Frames(3);
    EXPECT_FALSE(HarbourIn());
    truck->transform()->SetPosition({10, 0, 0});
    // Half a second is short of the one-second wait; with the 0.7 s below, 1.2 s have passed and
    // the second check must have run.
    Simulate(0.5f);
    EXPECT_FALSE(HarbourIn()) << "the next check is a second after the first";
    Simulate(0.7f);
    EXPECT_TRUE(HarbourIn());
}

} // namespace
