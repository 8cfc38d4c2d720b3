/*
 * Sends engine input events into SDL's queue through the injector and checks what the game reads
 * back. Inject puts an event in the queue, Frame lets the SDL source poll it, and the Input and
 * Cursor calls then show the result for that frame. Some tests look at the queued SDL events
 * directly, before a frame consumes them. The second fixture does so with a real window on SDL's
 * dummy driver, to check window ids and coordinates. The SDL queue is shared by the whole process,
 * so both fixtures empty it before a test begins.
 */
#include "support/TestWorld.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlEventInjector.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/SdlTranslation.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Events entered through SDL's queue and read back by the game's SDL source, without a display.
class SdlEventInjectorTest : public testing_support::WorldTest {
protected:
    // The size is fixed because touch positions travel as fractions of it and mouse rows are
    // counted from its other edge.
    void SetUp() override {
        Screen::SetSize(800, 600);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    InputSystem& input = world.Service<InputSystem>();
    // Members are initialised in order of declaration, so input must stay above this one. The cast
    // holds because the object just handed over is an SdlInputSource.
    SdlInputSource& source =
        static_cast<SdlInputSource&>(input.AddSource(std::make_unique<SdlInputSource>()));
    SdlEventInjector injector;
};

// The round trip also fails if two key codes share one SDL key, since the way back can return just
// one of them. The loop starts at 1, so value 0 is not looked up.
TEST_F(SdlEventInjectorTest, KeyTableReadsTheSameBothWays) {
    for (int index = 1; index < kKeyCodeCount; ++index) {
        const auto key = static_cast<KeyCode>(index);
        EXPECT_NE(SdlTranslation::SdlKey(key), SDLK_UNKNOWN) << index;
        EXPECT_EQ(SdlTranslation::Key(SdlTranslation::SdlKey(key)), key) << index;
        EXPECT_NE(SdlTranslation::SdlScancode(key), SDL_SCANCODE_UNKNOWN) << index;
    }
}

TEST_F(SdlEventInjectorTest, KeysComeBackWithSymbolAndScancode) {
    injector.Inject(InputEvent::KeyDown(KeyCode::W));
    SDL_Event peeked{};
    // Peeking leaves the event in the queue, so the Frame below still has it to read.
    ASSERT_EQ(SDL_PeepEvents(&peeked, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    EXPECT_EQ(peeked.key.keysym.sym, SDLK_w);
    EXPECT_EQ(peeked.key.keysym.scancode, SDL_SCANCODE_W);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    injector.Inject(InputEvent::KeyUp(KeyCode::W));
    injector.Inject(InputEvent::KeyDown(KeyCode::Return));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(SdlEventInjectorTest, MouseComesBackInOurPixels) {
    // Our rows count from the bottom and SDL's from the top: 549 of 600 becomes SDL row 600 - 1 -
    // 549 = 50, and has to come back as 549.
    injector.Inject(InputEvent::MouseMove({100, 549}, {4, -3}));
    injector.Inject(InputEvent::Scroll({0, 2}));
    injector.Inject(InputEvent::MouseButtonDown(1));
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 549));
    EXPECT_EQ(input.state().mouseDelta(), Vector2(4, -3));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));

    // Whole-unit motion in SDL; the parts carry over rather than being lost.
    injector.Inject(InputEvent::MouseMove({100, 549}, {0.5f, 0}));
    injector.Inject(InputEvent::MouseMove({100, 549}, {0.5f, 0}));
    injector.Inject(InputEvent::MouseButtonUp(1));
    Frame();
    // Two moves of 0.5 add up to one unit; cutting each to a whole number by itself would give 0.
    EXPECT_EQ(input.state().mouseDelta(), Vector2(1, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(SdlEventInjectorTest, FingersComeBackAsTouches) {
    // SDL gives finger positions as fractions of the window. 200 of 800 and 300 of 600 are a
    // quarter and a half, which a float holds exactly, so the positions can be compared without a
    // tolerance.
    injector.Inject(InputEvent::TouchBegan(0, {200, 300}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));
    injector.Inject(InputEvent::TouchMoved(0, {400, 150}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (200, 300) to (400, 150) is 200 to the right and 150 down, with y pointing up.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(200, -150));
    injector.Inject(InputEvent::TouchEnded(0, {400, 150}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still listed in the frame that reports its end, and is gone one frame
    // later.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventInjectorTest, PadButtonsAndAxesComeBackThroughAVirtualController) {
    const LogCapture log;
    injector.Inject(InputEvent::GamepadConnected());
    Frame();
    EXPECT_EQ(log.Count("Gamepad connected: Virtual gamepad"), 1);
    ASSERT_TRUE(injector.gamepadAttached()) << SDL_GetError();
    ASSERT_TRUE(Input::gamepadConnected());
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f) << "triggers rest released";

    // A press and a release entered before one poll are two frames' edges.
    injector.Inject(InputEvent::GamepadButtonDown(GamepadButton::A));
    injector.Inject(InputEvent::GamepadButtonUp(GamepadButton::A));
    injector.Inject(InputEvent::GamepadButtonDown(GamepadButton::DPadLeft));
    injector.Inject(InputEvent::GamepadAxisMoved(GamepadAxis::LeftY, 1.0f));
    injector.Inject(InputEvent::GamepadAxisMoved(GamepadAxis::RightX, -1.0f));
    // The trigger is sent as 0.525 and expected as 0.5, so what the game reads is not the raw
    // position.
    injector.Inject(InputEvent::GamepadAxisMoved(GamepadAxis::RightTrigger, 0.525f));
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::DPadLeft));
    EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f, 1e-4f) << "up is positive";
    EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::RightX), -1.0f, 1e-4f);
    EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), Input::GetGamepadAxis(GamepadAxis::LeftY));
    // The release of A was held back by the frame that reported its press, and arrives in this
    // one.
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));

    injector.Inject(InputEvent::GamepadDisconnected());
    Frame();
    EXPECT_EQ(log.Count("Gamepad disconnected: Virtual gamepad"), 1);
    EXPECT_FALSE(injector.gamepadAttached());
    EXPECT_FALSE(Input::gamepadConnected());
    // No release was injected for DPadLeft. The disconnect itself has to let go of held buttons
    // and bring the axes back to 0.
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::DPadLeft));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
}

TEST_F(SdlEventInjectorTest, PadHeldWhenItArrivesReportsWhatItHolds) {
    // No GamepadConnected comes first: the button event alone has to attach the pad. One frame
    // then reports the connection, the press and the axis together.
    injector.Inject(InputEvent::GamepadButtonDown(GamepadButton::X));
    injector.Inject(InputEvent::GamepadAxisMoved(GamepadAxis::LeftX, -1.0f));
    Frame();
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::X));
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -1.0f, 1e-4f);
}

TEST_F(SdlEventInjectorTest, RumbleReachesThePadsMotors) {
    injector.Inject(InputEvent::GamepadConnected());
    Frame();
    // Empty until the first rumble, so the values read below can come from no earlier call.
    ASSERT_FALSE(injector.motors().has_value());
    Input::RumbleGamepad(1.0f, 0.5f, 0.2f);
    ASSERT_TRUE(injector.motors().has_value());
    EXPECT_FLOAT_EQ(injector.motors()->lowFrequency, 1.0f);
    // SDL takes motor levels as 16-bit integers. Full strength maps exactly, but a half falls
    // between two steps and needs a tolerance.
    EXPECT_NEAR(injector.motors()->highFrequency, 0.5f, 1e-4f);
}

TEST_F(SdlEventInjectorTest, CapturedMouseKeepsItsPlaceUntilTheFocusGoes) {
    injector.Inject(InputEvent::MouseMove({100, 100}, {0, 0}));
    Frame();
    Cursor::SetCaptured(true);
    // While captured, the new position is dropped and the motion still counts: the place stays
    // (100, 100) and the delta is (12, -7).
    injector.Inject(InputEvent::MouseMove({700, 500}, {12, -7}));
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
    EXPECT_EQ(input.state().mouseDelta(), Vector2(12, -7));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&focus);
    Frame();
    EXPECT_FALSE(Cursor::captured());
}

TEST_F(SdlEventInjectorTest, TextComesBackInWholeCharacters) {
    input.AcquireTextInput();
    // At 47 bytes in UTF-8 this is longer than the 32-byte buffer of one SDL text event, so it has
    // to be split. The umlauts take two bytes and the dash three, and a cut inside one of them
    // would spoil the string.
    const std::string text = "Feuerwehr über alles, Löschzug 12 — bereit!";
    injector.Inject(InputEvent::Text(text));
    Frame();
    EXPECT_EQ(Input::inputString(), text);
}

/// SDL's dummy video driver gives a window without a display: events are entered in its name.
class SdlWindowInjectionTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // SDL picks its video driver when the subsystem starts, so the hint has to be set before
        // that.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("injection", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Screen::SetSize(640, 360);
        // Creating a window can queue events of its own, which would upset the count of three in
        // the test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // GoogleTest runs this even when an ASSERT in SetUp has failed, so the window can be null. It
    // is destroyed before the video subsystem goes down, and the hint is reset so that later tests
    // do not inherit the dummy driver.
    void TearDown() override {
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    SDL_Window* window = nullptr;
};

TEST_F(SdlWindowInjectionTest, EventsCarryTheGameWindowsId) {
    SdlEventInjector injector(SDL_GetWindowID(window));
    injector.Inject(InputEvent::KeyDown(KeyCode::G));
    injector.Inject(InputEvent::MouseMove({10, 350}, {2, 0}));
    injector.Inject(InputEvent::TouchBegan(1, {320, 180}));
    SDL_Event events[3]{};
    // Peeking over the full range of types returns the events in queue order, which the indexes
    // below rely on.
    ASSERT_EQ(SDL_PeepEvents(events, 3, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 3);
    EXPECT_EQ(events[0].key.windowID, SDL_GetWindowID(window));
    EXPECT_EQ(events[0].key.keysym.scancode, SDL_SCANCODE_G);
    EXPECT_EQ(events[1].motion.windowID, SDL_GetWindowID(window));
    EXPECT_EQ(events[1].motion.x, 10);
    // Row 350 from the bottom of 360 is 360 - 1 - 350 = 9 from the top.
    EXPECT_EQ(events[1].motion.y, 9) << "y from the top, one row per pixel";
    EXPECT_EQ(events[2].tfinger.windowID, SDL_GetWindowID(window));
    // Fingers are fractions of the 640 by 360 window: 320 / 640 and 180 / 360 are both 0.5.
    EXPECT_FLOAT_EQ(events[2].tfinger.x, 0.5f);
    EXPECT_FLOAT_EQ(events[2].tfinger.y, 0.5f);
}

} // namespace
