/*
 * Plays the main menu by feeding scripted axis values and checking which control holds the focus
 * after a press. A press travels from the scripted input through the input system to the event
 * system and focus navigator, and shows up as a change of focus, panel or scene. One test boots
 * from the first scene and goes on until a mission's scene is active; the other opens the menu
 * scene directly and works the settings panel. The steps inside a test depend on each other,
 * because each press acts on the control the previous one left focused.
 */
#include "content/scenes/ShippedGameTest.h"

#include "engine/input/InputAxis.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/ui/MainMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::GameManager;

/// The shipped main menu played with a gamepad alone: the stick on "Navigate X" / "Navigate Y", A on
/// "Submit" and B on "Cancel", each driven as a device value.
class MenuNavigationTest : public scene_testing::ShippedGameTest {
protected:
    // Borrowed from the world's input service in SetUp, so it is null before then and is not freed
    // here.
    engine::ScriptedInput* script = nullptr;

    void SetUp() override {
        // The base fixture goes first because the lines below use its world.
        ShippedGameTest::SetUp();
        engine::InputSystem& input = world.Service<engine::InputSystem>();
        // Both stick axes are registered by name before a test drives them; Submit and Cancel are
        // not registered here.
        for (const char* name : {"Navigate X", "Navigate Y"}) {
            engine::InputAxis axis;
            axis.name = name;
            input.DefineAxis(axis);
        }
        script = &input.scripted();
    }

    /// Starts the game as the app does, past a finished tutorial, up to its main menu.
    void BootToMainMenu() {
        // Stored before scene 0 loads, so the boot already finds the tutorial finished and ends at
        // the main menu, as asserted below.
        engine::PlayerPrefs::SetInt(GameManager::kTutorialCompletedKey, 1);
        world.scenes().LoadScene(0);
        Simulate(9.5f);
        ASSERT_EQ(engine::SceneManager::Get().GetActiveScene()->buildIndex(), GameManager::MAIN_MENU);
    }

    // Holds the axis for one frame, then leaves it at zero for two. The gap makes two calls in a
    // row count as two separate presses instead of one long hold, and gives the menu time to react
    // before the test looks.
    void Drive(const std::string& axis, float value) {
        script->SetAxis(axis, value);
        Frame();
        script->SetAxis(axis, 0.0f);
        Frames(2);
    }
    void Submit() { Drive("Submit", 1.0f); }
    void Cancel() { Drive("Cancel", 1.0f); }
    void Right() { Drive("Navigate X", 1.0f); }
    void Up() { Drive("Navigate Y", 1.0f); }
    void Down() { Drive("Navigate Y", -1.0f); }
    std::string Focused() const { return engine::EventSystem::current().currentSelectedName(); }
    bool Outlined() const { return engine::FocusNavigator::current().highlight().shown(); }
};

TEST_F(MenuNavigationTest, FromTheTitleTheMapOpensAndAMissionStarts) {
    BootToMainMenu();
    game::MainMenu& menu = *game::MainMenu::Instance();
    EXPECT_FALSE(Outlined()) << "nothing shows before the gamepad is used";
    Submit();
    EXPECT_EQ(Focused(), "Start Button") << "the first press shows the focus on PLAY";
    EXPECT_TRUE(Outlined());
    Submit();
    ASSERT_TRUE(menu.lobbyCanvas->activeInHierarchy());
    EXPECT_EQ(Focused(), "Map Button") << "the garage opens on its primary button";

    Submit();
    const engine::SceneObject* map = engine::Find::ByName("Mission Map");
    ASSERT_TRUE(map && map->activeInHierarchy());
    // Searching from position 0 only gives 0 when the name begins with the prefix, so whichever
    // marker has the focus is accepted.
    ASSERT_EQ(Focused().rfind("Marker ", 0), 0u) << Focused();
    Submit();
    ASSERT_TRUE(menu.infoQuestMenu->activeInHierarchy());
    ASSERT_TRUE(game::Inventory::Instance()->selectedQuest);
    EXPECT_EQ(Focused(), "Start Mission");

    Submit();
    Simulate(3.0f);
    ASSERT_NE(engine::SceneManager::Get().GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->buildIndex(), GameManager::OPEN_WORLD);
}

TEST_F(MenuNavigationTest, SettingsOpenTheirAudioTabMoveASliderAndCloseOnB) {
    Open(GameManager::MAIN_MENU);
    game::MainMenu& menu = *game::MainMenu::Instance();
    // Two presses are needed: the first only reveals the focus on the title, the second activates
    // the button and opens the garage.
    Submit();
    Submit();
    ASSERT_EQ(Focused(), "Map Button");
    Up();
    ASSERT_EQ(Focused(), "Settings Button") << "up from the map button is the top bar's nearest";
    Submit();
    ASSERT_TRUE(menu.settingsMenu->activeInHierarchy());
    EXPECT_EQ(Focused(), "Tab GRAPHICS");

    Right();
    EXPECT_EQ(Focused(), "Tab AUDIO & CAMERA");
    Submit();
    auto* sound = engine::Find::ByName("SOUND Slider")->GetComponent<engine::Slider>();
    ASSERT_TRUE(sound->gameObject()->activeInHierarchy()) << "the tab's page is shown";
    Down();
    EXPECT_EQ(Focused(), "SOUND Slider");
    const float before = sound->value();
    // Steps toward the half with room to move, so the end of the range cannot cut the step short:
    // a value of 80 goes down to 70, a value of 20 goes up to 30.
    const bool lower = before >= 50.0f;
    Drive("Navigate X", lower ? -1.0f : 1.0f);
    EXPECT_FLOAT_EQ(sound->value(), before + (lower ? -10.0f : 10.0f)) << "a tenth of the range a step";

    Cancel();
    EXPECT_FALSE(menu.settingsMenu->activeInHierarchy()) << "B closes the panel";
    EXPECT_EQ(Focused(), "Settings Button") << "the garage gets back the control it had";
}

} // namespace
