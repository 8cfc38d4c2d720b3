/*
 * Runs scene changes against three registered scenes whose builders count their runs and leave a
 * named root object behind. A test loads a start scene, triggers a switch, a reload or an
 * automatic advance, and then judges by the active name, the counts and which roots still exist.
 */
#include "game/missions/SceneLoader.h"
#include "game/missions/NextScene.h"

#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"

#include <map>
#include <string>

namespace {

class SceneLoaderTest : public testing_support::WorldTest {
protected:
    std::map<std::string, int> builds;

    void SetUp() override {
        Add(2, "Tutorial", true);
        Add(3, "MainMenu", false);
        Add(4, "City", true);
    }

    /// Registers a scene holding one object named after it, optionally with a NextScene.
    void Add(int index, const std::string& name, bool next) {
        // The name is captured by copy because the builder runs at load time, when the reference
        // passed to Add may be gone.
        world.scenes().Register(index, name, [this, name, next](engine::Scene&) {
            ++builds[name];
            engine::SceneObject* root = engine::SceneObject::Create(name + " root");
            if (next) {
                root->AddComponent<game::NextScene>();
            }
        });
    }

    std::string Active() { return world.scenes().GetActiveScene()->name(); }

    game::SceneLoader* LoaderIn(int index) {
        world.scenes().LoadScene(index);
        // The frame lets the load take effect before the loader is created.
        Frame();
        return Make("buttons")->AddComponent<game::SceneLoader>();
    }
};

TEST_F(SceneLoaderTest, SwitchSceneReplacesTheActiveScene) {
    game::SceneLoader* loader = LoaderIn(3);
    // Drops the count from the starting load, so only builds caused by the switch remain.
    builds.clear();
    loader->SwitchScene(4);
    Frames(3);
    EXPECT_EQ(builds["City"], 1);
    EXPECT_EQ(Active(), "City");
    EXPECT_FALSE(engine::Find::ByName("MainMenu root"));
}

TEST_F(SceneLoaderTest, ReloadBuildsTheActiveSceneAfreshAndResumesTime) {
    game::SceneLoader* loader = LoaderIn(3);
    // The new root has the same name as the old one; renaming the old one shows which of them
    // survived.
    engine::Find::ByName("MainMenu root")->SetName("marked");
    engine::Time::SetTimeScale(0.0f);
    loader->ReloadScene();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(3);
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_EQ(builds["MainMenu"], 2);
    EXPECT_FALSE(engine::Find::ByName("marked"));
    EXPECT_TRUE(engine::Find::ByName("MainMenu root"));
}

TEST_F(SceneLoaderTest, NextSceneGoesOnToTheFollowingBuildIndexAtOnce) {
    world.scenes().LoadScene(2);
    Frame();
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_EQ(builds["MainMenu"], 1);
    EXPECT_FALSE(engine::Find::ByName("Tutorial root"));
}

TEST_F(SceneLoaderTest, NextSceneInTheLastSceneStaysPut) {
    // Index 4 is the highest one registered, so its NextScene has nowhere to go.
    world.scenes().LoadScene(4);
    Frames(2);
    EXPECT_EQ(Active(), "City");
    EXPECT_TRUE(engine::Find::ByName("City root"));
}

} // namespace
