/*
 * Checks loading, activating and unloading of scenes that are registered with a build index, a
 * name and a function that fills them. Probe components write their callbacks to the journal, so
 * tests can tell whether an object was awakened or destroyed. Loads made between frames take
 * effect before the call returns, while a load asked for during a frame waits until that frame
 * ends.
 */
#include "support/TestWorld.h"

#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using testing_support::Probe;

namespace {

class SceneManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The builders run at each load, not here. They capture this to reach the fixture's
        // journal, where "menu object:OnDestroy" and similar entries appear.
        world.scenes().Register(
            0, "Menu", [this](Scene&) { SceneObject::Create("menu object")->AddComponent<Probe>(&journal); });
        world.scenes().Register(
            1, "City", [this](Scene&) { SceneObject::Create("city object")->AddComponent<Probe>(&journal); });
        world.scenes().Register(2, "Chunk", [](Scene&) { SceneObject::Create("chunk object"); });
    }
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenActivates) {
    world.scenes().LoadScene(0);
    auto operation = world.scenes().LoadSceneAsync(1);
    ASSERT_TRUE(operation);
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
    // Must be set before the frames run. It holds the operation at 0.9 and not done, however many
    // frames pass.
    operation->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(Find::ByName("city object"), nullptr) << "a scene waiting to activate is not searchable";
    // The objects of a held scene have not been awakened yet; that happens only on activation.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "city object:Awake"), 0);
    operation->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(Find::ByName("menu object"), nullptr);
    EXPECT_NE(Find::ByName("city object"), nullptr);
    // Activating the new scene in single mode also destroys the objects of the old one.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "menu object:OnDestroy"), journal.end());
}

TEST_F(SceneManagerTest, AdditiveKeepsScenesAndUnloadRemovesOne) {
    world.scenes().LoadScene(1);
    world.scenes().LoadScene(2, LoadSceneMode::Additive);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
    // An additive load does not change which scene is active.
    EXPECT_EQ(world.scenes().GetActiveScene()->buildIndex(), 1);
    EXPECT_NE(Find::ByName("chunk object"), nullptr);
    world.scenes().UnloadSceneAsync(2);
    // No frame runs in between, so the unload has already taken effect when the call returns.
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(Find::ByName("chunk object"), nullptr);
    EXPECT_NE(Find::ByName("city object"), nullptr);
}

TEST_F(SceneManagerTest, SurvivorsKeepAcrossSingleLoads) {
    world.scenes().LoadScene(0);
    auto* keeper = SceneObject::Create("keeper");
    auto* child = SceneObject::Create("keeper child", keeper);
    // Only the root is passed, yet its child moves to the persistent scene with it, as the last
    // check shows.
    world.scenes().DontDestroyOnLoad(keeper);
    world.scenes().LoadScene(1);
    world.scenes().LoadScene(0);
    EXPECT_EQ(Find::ByName("keeper"), keeper);
    EXPECT_EQ(child->scene(), world.scenes().persistentScene());
}

TEST_F(SceneManagerTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    struct Loader : Component {
        explicit Loader(bool* saw) : sawOldScene(saw) {}
        // Points to a variable of the test, because the loader itself is destroyed before the
        // result is read.
        bool* sawOldScene;
        void Update() override {
            // The request is made in the middle of a frame, so the search on the next line must
            // still find the old scene's object.
            SceneManager::Get().LoadScene(1);
            *sawOldScene = Find::ByName("menu object") != nullptr;
            SetEnabled(false);
        }
    };
    world.scenes().LoadScene(0);
    bool sawOldScene = false;
    // A Ref turns false once its target is destroyed, whereas a raw pointer would be left dangling
    // after the load.
    Ref<Loader> loader(SceneObject::Create("loader")->AddComponent<Loader>(&sawOldScene));
    Frame();
    EXPECT_TRUE(sawOldScene);
    EXPECT_FALSE(loader) << "the loader belonged to the unloaded scene";
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "City");
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndIgnored) {
    LogCapture log;
    // An unknown index gives a null operation, so callers have to test the result before using it.
    EXPECT_EQ(world.scenes().LoadSceneAsync(42), nullptr);
    world.scenes().LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("build index 42"));
    EXPECT_TRUE(log.Contains("'Nowhere'"));
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadRestartsOnSingleLoad) {
    // This second belongs to the time before the load and must not count: the result is about 0.5
    // and not 1.5. The tolerance absorbs the frame steps.
    Simulate(1.0f);
    world.scenes().LoadScene(1);
    Simulate(0.5f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 0.02f);
}

} // namespace
