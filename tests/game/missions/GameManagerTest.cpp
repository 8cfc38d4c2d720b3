#include "game/missions/GameManager.h"

#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Find.h"
#include "engine/store/PlayerPrefs.h"
#include "support/DevShortcutsOn.h"
#include "support/TestWorld.h"

#include <string>

using namespace engine;
using namespace game;

namespace {

constexpr int kBootScene = 0;
constexpr float kFrame = 1.0f / 60.0f;

/// Registers a boot scene holding the manager with its loading screen, bar and buttons, and stand-ins
/// for the tutorial, main menu and city, each marked by an object named "scene N".
void RegisterScenes(SceneManager& scenes) {
    scenes.Register(kBootScene, "Boot", [](Scene&) {
        SceneObject* screen = SceneObject::Create("Loading Screen");
        SceneObject* bar = SceneObject::Create("Loading Bar", screen);
        // Starts hidden, so a test that later finds the screen active knows the manager raised it.
        screen->SetActive(false);
        auto* manager = SceneObject::Create("GameManager")->AddComponent<GameManager>();
        manager->loadingScreen = screen->AddComponent<CanvasGroup>();
        manager->loadingBar = bar;
        manager->buttons = SceneObject::Create("Buttons", manager->gameObject());
    });
    for (int index : {GameManager::TUTORIAL, GameManager::MAIN_MENU, GameManager::OPEN_WORLD}) {
        // The marker is built anew with each load, so a reload shows as the old marker dying and a
        // new one appearing under the same name.
        scenes.Register(index, "Scene " + std::to_string(index),
                        [index](Scene&) { SceneObject::Create("scene " + std::to_string(index)); });
    }
}

/// Steps frames until `done` holds; false when `limit` frames did not suffice.
template <typename Condition> bool StepUntil(World& world, Condition done, int limit = 600) {
    // The default of 600 frames is 10 s at kFrame. The condition is tested before each step, so
    // one that already holds costs no frame.
    for (int i = 0; i < limit && !done(); ++i) {
        world.Step(kFrame);
    }
    // Asked once more after the loop, so a condition that comes true on the very last frame still
    // counts.
    return done();
}

int ActiveIndex() {
    return SceneManager::Get().GetActiveScene()->buildIndex();
}

// An empty list also counts as done, so the result says something only once a load has been
// queued.
bool LoadsDone(const GameManager& manager) {
    for (const auto& operation : manager.sceneLoading) {
        if (!operation->isDone()) {
            return false;
        }
    }
    return true;
}

TEST(GameManager, FirstRunOpensTheTutorialAndLaterRunsTheMainMenu) {
    struct Case {
        int storedFlag; // -1: key absent
        int scene;
    };
    // Only a stored 1 leads to the main menu. A flag of 7 must open scene 2, just as 0 and a
    // missing key do, so the flag is not read as "anything but zero".
    for (const Case c : {Case{-1, 2}, Case{0, 2}, Case{1, 3}, Case{7, 2}}) {
        SCOPED_TRACE(c.storedFlag);
        World world;
        RegisterScenes(world.scenes());
        if (c.storedFlag >= 0) {
            PlayerPrefs::SetInt(GameManager::kTutorialCompletedKey, c.storedFlag);
        }
        world.scenes().LoadScene(kBootScene);
        // Read without stepping a frame: the boot scene is built inside LoadScene itself.
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->currentScene, kBootScene);
        ASSERT_TRUE(StepUntil(world, [&] { return manager->currentScene == c.scene; }));
        EXPECT_EQ(ActiveIndex(), c.scene);
        EXPECT_NE(Find::ByName("scene " + std::to_string(c.scene)), nullptr);
        EXPECT_EQ(GameManager::Instance(), manager);
        EXPECT_TRUE(manager->loadingScreen->gameObject()->activeSelf());
    }
}

class GameManagerTest : public testing_support::WorldTest {
protected:
    GameManager* manager = nullptr;

    /// Starts the game and waits for its first load to finish.
    void Boot() {
        // No tutorial flag is stored here, so the manager's own start heads for the tutorial,
        // which is the scene awaited below.
        RegisterScenes(world.scenes());
        world.scenes().LoadScene(kBootScene);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(StepUntil(world, [&] { return manager->currentScene == GameManager::TUTORIAL; }));
    }
    bool LoadingScreenUp() const { return manager->loadingScreen->gameObject()->activeSelf(); }
    bool LoadingBarUp() const { return manager->loadingBar->activeSelf(); }
    ScriptedInput& script() { return world.Service<InputSystem>().scripted(); }
};

TEST_F(GameManagerTest, LoadingScreenStaysUpEightScaledSecondsAfterTheLoad) {
    RegisterScenes(world.scenes());
    world.scenes().LoadScene(kBootScene);
    manager = GameManager::Instance();
    // A paused game (a rewarded video) must not leave the loading screen up for ever.
    Time::SetTimeScale(0.0f);
    LogCapture log;
    ASSERT_TRUE(StepUntil(world, [&] { return manager->currentScene == GameManager::TUTORIAL; }));
    // The eight-second wait runs on scaled time and would never end at scale 0, so the manager has
    // to put the scale back to 1 by the time the load is finished.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // 7.9 s falls short of eight and the next 0.2 s makes 8.1, so the two checks bracket the
    // moment of hiding. The log line must come with the hiding, not before it.
    Simulate(7.9f);
    EXPECT_TRUE(LoadingScreenUp());
    EXPECT_TRUE(LoadingBarUp());
    EXPECT_FALSE(log.Contains("ActiveScene: "));
    Simulate(0.2f);
    EXPECT_FALSE(LoadingScreenUp());
    EXPECT_FALSE(LoadingBarUp());
    EXPECT_EQ(log.Count("ActiveScene: 2"), 1);
}

TEST_F(GameManagerTest, ASecondLoadDuringTheFirstIsWaitedForByBoth) {
    RegisterScenes(world.scenes());
    world.scenes().LoadScene(kBootScene);
    manager = GameManager::Instance();
    // One frame lets the manager's start queue its own load without letting it finish, which the
    // second load needs in order to overlap it.
    Frame();
    ASSERT_EQ(manager->sceneLoading.size(), 1u);
    ASSERT_FALSE(manager->sceneLoading[0]->isDone());
    manager->LoadNewScene(GameManager::OPEN_WORLD);
    ASSERT_EQ(manager->sceneLoading.size(), 2u);
    LogCapture log;
    bool sawTutorialAsCurrent = false;
    ASSERT_TRUE(StepUntil(world, [&] {
        // Gathered with |= over all frames, because a tutorial that was current for a single frame
        // would be gone again by the end. The first load's wait must not complete while the city
        // is still loading.
        sawTutorialAsCurrent |= manager->currentScene == GameManager::TUTORIAL && !LoadsDone(*manager);
        return LoadsDone(*manager);
    }));
    EXPECT_FALSE(sawTutorialAsCurrent);
    // The waits notice finished operations on a later frame, so currentScene is read only after
    // one more step.
    Frame();
    EXPECT_EQ(manager->currentScene, GameManager::OPEN_WORLD);
    EXPECT_EQ(ActiveIndex(), GameManager::OPEN_WORLD);
    Simulate(8.1f);
    EXPECT_FALSE(LoadingScreenUp());
    // Both loads run their wait to the end and each logs the scene active by then, so the city's
    // index appears twice and the tutorial's not at all.
    EXPECT_EQ(log.Count("ActiveScene: 4"), 2);
}

TEST_F(GameManagerTest, GameModesLoadTheCityAndHideTheButtons) {
    struct Case {
        bool multiplayer;
        bool buttonsGone; // the menu holding them was already unloaded
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.multiplayer << c.buttonsGone);
        Boot();
        // A Ref turns false once its object is destroyed, which lets the check below accept both a
        // hidden and a vanished button group.
        Ref<SceneObject> buttons = manager->buttons;
        if (c.buttonsGone) {
            Destroy(buttons);
            Frame();
        }
        c.multiplayer ? manager->LoadMultiplayer() : manager->LoadSinglePlayer();
        EXPECT_EQ(manager->multiplayer, c.multiplayer);
        EXPECT_TRUE(!buttons || !buttons->activeSelf());
        EXPECT_TRUE(LoadingScreenUp());
        ASSERT_TRUE(StepUntil(world, [&] { return manager->currentScene == GameManager::OPEN_WORLD; }));
        EXPECT_EQ(ActiveIndex(), GameManager::OPEN_WORLD);
        // All three cases share one world. The manager and screen that outlived their boot scene
        // are removed here, or the next Boot could find the old manager as the instance.
        Destroy(manager->loadingScreen->gameObject());
        Destroy(manager->gameObject());
        Frame();
    }
}

TEST_F(GameManagerTest, ScreenNeverSleepsWhileEnabled) {
    // Set before Boot, so that the value the manager saves and later restores can be told apart
    // from NeverSleep.
    Screen::SetSleepTimeout(30);
    Boot();
    EXPECT_EQ(manager->saveScreenSleepTimeout, 30);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    manager->SetEnabled(false);
    EXPECT_EQ(Screen::sleepTimeout(), 30);
    manager->SetEnabled(true);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
}

TEST_F(GameManagerTest, InstanceIsNeverCreated) {
    // The object count also catches a lookup that creates something and still returns null.
    const std::size_t before = world.objectCount();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(GameManagerTest, RKeyReloadsTheActiveSceneWithoutTheLoadingScreen) {
    const testing_support::DevShortcutsOn shortcuts;
    Boot();
    // 8.5 s is past the eight-second wait, so a loading screen seen after the key press could only
    // come from the reload.
    Simulate(8.5f);
    ASSERT_FALSE(LoadingScreenUp());
    Ref<SceneObject> marker = Find::ByName("scene 2");
    ASSERT_TRUE(marker);
    script().TapKey(KeyCode::R);
    Frames(2);
    EXPECT_FALSE(marker);
    EXPECT_NE(Find::ByName("scene 2"), nullptr);
    EXPECT_EQ(ActiveIndex(), GameManager::TUTORIAL);
    EXPECT_FALSE(LoadingScreenUp());
    // The single entry is the finished load from Boot. The reload adds none, so it goes round the
    // manager's own load list.
    EXPECT_EQ(manager->sceneLoading.size(), 1u);
}

TEST_F(GameManagerTest, RKeyIsAPlayerKeyUnlessTheDevelopersShortcutsAreOn) {
    Boot();
    Simulate(8.5f);
    Ref<SceneObject> marker = Find::ByName("scene 2");
    ASSERT_TRUE(marker);
    // The same tap as in the test above, but without DevShortcutsOn in scope; the old marker has
    // to survive it.
    script().TapKey(KeyCode::R);
    Frames(2);
    EXPECT_TRUE(marker) << "the scene is not reloaded";
    EXPECT_EQ(ActiveIndex(), GameManager::TUTORIAL);
}

TEST_F(GameManagerTest, UnknownSceneLeavesEverythingAsItWas) {
    Boot();
    Simulate(8.5f);
    // No scene is registered under 9. The call must be refused before it adds to the list or
    // raises the screen, so the one entry left is the load from Boot.
    manager->LoadNewScene(9);
    EXPECT_EQ(manager->sceneLoading.size(), 1u);
    EXPECT_FALSE(LoadingScreenUp());
    Frames(3);
    EXPECT_EQ(manager->currentScene, GameManager::TUTORIAL);
}

TEST(GameManagerNormalizeFloat, MapsTheRangeOntoZeroToOne) {
    struct Case {
        float value, min, max, expected;
    };
    // The cases fit (value - min) / (max - min): 5 in 0..10 gives 0.5, and 0 in -1..1 gives 1 / 2.
    // The result is not clamped, as 30 in 10..20 gives 20 / 10 = 2.
    for (const Case c : {Case{5, 0, 10, 0.5f}, Case{10, 10, 20, 0}, Case{20, 10, 20, 1}, Case{30, 10, 20, 2},
                         Case{0, -1, 1, 0.5f}}) {
        EXPECT_FLOAT_EQ(GameManager::NormalizeFloat(c.value, c.min, c.max), c.expected);
    }
}

} // namespace
