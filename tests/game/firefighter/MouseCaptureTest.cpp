/*
 * Checks which pointer actions capture the cursor for the game view and which set it free. The
 * view, a corner button and a full-screen menu share one canvas, and scripted clicks, drags, taps
 * and keys go through it. The result is read from the global cursor state, which TearDown resets.
 */
#include "game/firefighter/MouseCapture.h"

#include "engine/core/Clock.h"
#include "engine/input/Cursor.h"
#include "tests/engine/ui/UiWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Cursor;
using engine::KeyCode;

/// A full-screen view area with the capture on it, a button in a corner and a menu that can cover it.
class MouseCaptureTest : public testing_support::UiWorld {
protected:
    engine::SceneObject* view = Widget("Camera Control", canvasObject, {0, 0}, {1280, 720});
    // An offset of (500, -250) from the centre (640, 360) is screen point (1140, 110), where the
    // first test clicks.
    engine::SceneObject* corner = Widget("Station Button", canvasObject, {500, -250}, {100, 100});
    engine::SceneObject* menu = Widget("Settings Menu", canvasObject, {0, 0}, {1280, 720});

    void SetUp() override {
        view->AddComponent<game::MouseCapture>();
        // The menu covers the whole view, so it starts hidden to let clicks reach the area
        // beneath.
        menu->SetActive(false);
        Frame();
    }
    void TearDown() override { Cursor::SetCaptured(false); }
    void ClickAt(engine::Vector2 at) {
        script.Click(at);
        Frames(3);
    }
};

TEST_F(MouseCaptureTest, AClickOnTheViewCapturesAndEscAltOrACoveringMenuLetGo) {
    ClickAt({1140, 110});
    EXPECT_FALSE(Cursor::captured()) << "a click on a button is the button's";
    ClickAt({640, 360});
    EXPECT_TRUE(Cursor::captured());

    script.TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Cursor::captured());

    ClickAt({640, 360});
    ASSERT_TRUE(Cursor::captured());
    script.HoldKey(KeyCode::LeftAlt, 3);
    Frames(2);
    EXPECT_FALSE(Cursor::captured()) << "Alt frees the pointer for the on-screen buttons";
    // The key is held for 3 frames and 2 have passed; these outlast the hold, so the next click
    // comes with Alt up.
    Frames(3);

    ClickAt({640, 360});
    ASSERT_TRUE(Cursor::captured());
    menu->SetActive(true);
    Frame();
    EXPECT_FALSE(Cursor::captured()) << "menus have the free pointer";
    ClickAt({640, 360});
    EXPECT_FALSE(Cursor::captured()) << "a click on the menu does not capture";
}

TEST_F(MouseCaptureTest, ADragWithTheFreePointerTurnsTheViewAndLeavesItFree) {
    script.MoveMouse({640, 360});
    script.PressMouseButton(0);
    Frame();
    // The pointer travels 60 pixels while pressed, which makes this a drag and not a click.
    script.MoveMouse({700, 360});
    Frame();
    script.ReleaseMouseButton(0);
    Frames(2);
    EXPECT_FALSE(Cursor::captured());
}

TEST_F(MouseCaptureTest, AFingerOnTheScreenOrAPausedGameNeverCaptures) {
    script.Tap(0, {640, 360});
    Frames(3);
    EXPECT_FALSE(Cursor::captured());
    engine::Time::SetTimeScale(0.0f);
    ClickAt({640, 360});
    EXPECT_FALSE(Cursor::captured());
    // The time scale is global, so it is put back for later tests.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
