/*
 * Checks when a ButtonShortcut turns a key, gamepad or mouse press into a click of the Button on
 * the same object. Each test queues input through `script`, runs frames and reads a click counter.
 * Panels laid over the button show that the shortcut works only where a tap would reach it.
 */
#include "game/ui/ButtonShortcut.h"

#include "engine/core/Component.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyCode;

/// A button with a key, and a full-screen panel that can be laid over it.
class ButtonShortcutTest : public testing_support::UiWorld {
protected:
    engine::SceneObject* face = Widget("Siren Button", canvasObject, {400, -200}, {100, 100});
    engine::Button* button = face->AddComponent<engine::Button>();
    game::ButtonShortcut* shortcut = face->AddComponent<game::ButtonShortcut>();
    // Created after the button on the same canvas, so it lies above it, and large enough to cover
    // it. SetUp hides it until a test needs it.
    engine::SceneObject* cover = Widget("Pause Menu", canvasObject, {0, 0}, {1280, 720});
    int clicks = 0;

    void SetUp() override {
        shortcut->key = KeyCode::H;
        button->onClick.AddListener([this] { ++clicks; });
        cover->SetActive(false);
        Frame();
    }
};

TEST_F(ButtonShortcutTest, TheKeyPressesTheButtonOnlyWhileATapCouldReachIt) {
    script.TapKey(KeyCode::H);
    Frames(2);
    EXPECT_EQ(clicks, 1);

    cover->SetActive(true);
    Frame();
    script.TapKey(KeyCode::H);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "covered";

    // The cover goes away first, so the hidden button is the only reason left for the key to do
    // nothing.
    cover->SetActive(false);
    face->SetActive(false);
    Frame();
    script.TapKey(KeyCode::H);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "hidden";
}

/// Hides its object when the key goes down, as a menu closed by the same key does.
class CloseOnKey : public engine::Component {
public:
    KeyCode key = KeyCode::None;
    void Update() override {
        if (engine::Input::GetKeyDown(key)) {
            gameObject()->SetActive(false);
        }
    }
};

TEST_F(ButtonShortcutTest, APressThatClosesTheCoveringScreenDoesNotAlsoPressWhatWasUnderIt) {
    // The menu's own key handling runs first in the frame, the button's after it.
    engine::SceneObject* menu = Widget("Settings Menu", canvasObject, {0, 0}, {1280, 720});
    menu->AddComponent<CloseOnKey>()->key = KeyCode::Escape;
    engine::SceneObject* under = Widget("Settings Button", canvasObject, {-400, 200}, {100, 100});
    int opened = 0;
    under->AddComponent<engine::Button>()->onClick.AddListener([&opened] { ++opened; });
    under->AddComponent<game::ButtonShortcut>()->key = KeyCode::Escape;
    // The button was created after the menu and would lie above it; this puts the menu on top.
    menu->transform()->SetAsLastSibling();
    Frame();

    script.TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(menu->activeSelf());
    // The menu is already gone when the button's shortcut sees the same press, yet that press must
    // not count for the button.
    EXPECT_EQ(opened, 0);
    script.TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(opened, 1) << "with the menu gone the key reaches the button";
}

TEST_F(ButtonShortcutTest, AGamepadButtonPressesItAndAMouseButtonOnlyWhileThePointerIsCaptured) {
    shortcut->gamepadButton = engine::GamepadButton::Y;
    shortcut->capturedMouseButton = 0;
    script.ConnectGamepad();
    script.TapGamepadButton(engine::GamepadButton::Y);
    Frames(2);
    EXPECT_EQ(clicks, 1);

    script.Click({100, 100});
    Frames(2);
    EXPECT_EQ(clicks, 1) << "a free pointer's click belongs to what it is over";
    // Capturing makes the mouse button act as a shortcut wherever the pointer is. The state is
    // global, so it is released again before the check.
    engine::Cursor::SetCaptured(true);
    script.PressMouseButton(0);
    script.ReleaseMouseButton(0);
    Frames(3);
    engine::Cursor::SetCaptured(false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonShortcutTest, AButtonShownAgainWaitsAFrameBeforeItsKeyActs) {
    face->SetActive(false);
    Frame();
    face->SetActive(true);
    // The tap comes right as the button is shown again and is lost for good: the counter stays at
    // 0 until a second tap.
    script.TapKey(KeyCode::H);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    script.TapKey(KeyCode::H);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
