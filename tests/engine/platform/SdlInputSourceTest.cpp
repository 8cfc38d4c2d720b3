/*
 * Pushes hand-made SDL events into SDL's queue and checks the engine events that
 * SdlInputSource::Poll turns them into. The helpers fill in only the fields a test needs, and one
 * Poll then translates what was queued, in order. Positions change from SDL's top-left origin to a
 * bottom-left one, so they depend on the screen size set in SetUp. The source also remembers held
 * keys and active fingers, which it needs for finger ids and for releasing input when focus is
 * lost.
 */
#include "support/TestWorld.h"

#include "engine/app/Screen.h"
#include "engine/platform/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <vector>

using namespace engine;

namespace {

class SdlInputSourceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        // SDL's event queue is shared by the whole process, so events left over from earlier would
        // show up in this test's first Poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        source.Poll(events);
        return events;
    }
    static void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        // Zeroing the event keeps fields that are not set here from holding garbage. SDL_PushEvent
        // copies it into the queue, so a local variable is enough.
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    SdlInputSource source;
};

TEST_F(SdlInputSourceTest, KeysTranslateAndRepeatsAreDropped) {
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_w, true);
    Key(SDL_KEYDOWN, SDLK_F5);
    Key(SDL_KEYDOWN, SDLK_CAPSLOCK);
    Key(SDL_KEYUP, SDLK_w);
    const auto events = Poll();
    // Five events go in and three come out: the repeat is dropped, and so is Caps Lock, which has
    // no engine key here.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::W);
    EXPECT_EQ(events[1].key, KeyCode::F5);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(events[2].key, KeyCode::W);
}

TEST_F(SdlInputSourceTest, KeyTableCoversWhatTheGameReads) {
    // The last row covers a key the engine does not know, which translates to None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
        {SDLK_UP, KeyCode::UpArrow},    {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_F12, KeyCode::F12},       {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_F13, KeyCode::None},
    };
    for (const auto& [sdl, ours] : table) {
        EXPECT_EQ(SdlInputSource::TranslateKey(sdl), ours) << SDL_GetKeyName(sdl);
    }
}

TEST_F(SdlInputSourceTest, MouseMotionFlipsToBottomLeftOrigin) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;
    motion.motion.xrel = 4;
    motion.motion.yrel = 3;
    SDL_PushEvent(&motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is filled and the integer one stays zero, so the expected scroll of 2
    // must come from preciseY.
    wheel.wheel.preciseY = 2.0f;
    SDL_PushEvent(&wheel);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseMove);
    // Pixel rows run from 0 to 599, so row 50 from the top is 600 - 1 - 50 = 549 from the bottom.
    // The vertical movement changes sign for the same reason.
    EXPECT_EQ(events[0].position, Vector2(100, 549));
    EXPECT_EQ(events[0].delta, Vector2(4, -3));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Scroll);
    EXPECT_EQ(events[1].delta, Vector2(0, 2));
}

TEST_F(SdlInputSourceTest, ButtonPressLandsWhereThePointerIs) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 0;
    SDL_PushEvent(&press);
    const auto events = Poll();
    // One press yields two events. The move comes first so that the pointer is already in place
    // when the button goes down.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(events[0].position, Vector2(10, 599));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::MouseButtonDown);
    // SDL numbers the right button 3, while the engine uses 1 for it.
    EXPECT_EQ(events[1].button, 1);
}

TEST_F(SdlInputSourceTest, FingersGetSmallIdsThatAreReused) {
    // SDL's finger ids can be large numbers. Finger 9001 gets 0 and 42 gets 1; lifting 9001 frees
    // 0, which 777 then takes, while 42 keeps 1 throughout.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.0f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.0f);
    Finger(SDL_FINGERDOWN, 777, 1.0f, 1.0f);
    Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].fingerId, 0);
    // Finger coordinates are fractions of the window: 0.25 * 800 = 200, and the top edge at 0
    // becomes the full height of 600. Unlike mouse rows, no pixel is subtracted.
    EXPECT_EQ(events[0].position, Vector2(200, 600));
    EXPECT_EQ(events[1].fingerId, 1);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::TouchEnded);
    EXPECT_EQ(events[2].fingerId, 0);
    EXPECT_EQ(events[3].fingerId, 0);
    EXPECT_EQ(events[3].position, Vector2(800, 0));
    EXPECT_EQ(events[4].kind, InputEvent::Kind::TouchMoved);
    EXPECT_EQ(events[4].fingerId, 1);
}

TEST_F(SdlInputSourceTest, LosingFocusReleasesWhatIsHeld) {
    Key(SDL_KEYDOWN, SDLK_d);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    const auto events = Poll();
    // Two events come from the presses and two from the lost focus, which lets go of the key and
    // cancels the touch so that neither stays stuck.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(events[2].key, KeyCode::D);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::TouchCanceled);
}

TEST_F(SdlInputSourceTest, ClosingTheWindowAsksTheWorldToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event takes effect only when it is polled, and it shows up as a request on the
    // world.
    Poll();
    EXPECT_TRUE(world.quitRequested());
}

} // namespace
