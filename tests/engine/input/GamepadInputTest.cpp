/*
 * Drives pad input through two routes, the scripted device and a burst source that delivers
 * several events in one poll, and reads the result through the static Input calls. Queued events
 * become visible at the next Frame, and a release that arrives together with its press is held
 * back for one frame so that neither edge is lost. State is kept per pad, which is why a button
 * held on two pads stays down until both have let go. The tables run their cases in order on one
 * world, so each case has to leave the pad as the next one expects it.
 */
#include "support/TestWorld.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class GamepadTest : public testing_support::WorldTest {
protected:
    // Declared before `script`, which is initialised from it.
    InputSystem& input = world.Service<InputSystem>();
    ScriptedInput& script = input.scripted();

    /// One frame's view of a pad button: "D" down, "H" held, "U" up.
    static std::string Edges(GamepadButton button) {
        // A press frame reads "DH" because down and held are true together, a plain hold reads
        // "H", the release frame "U" and an idle frame is empty.
        return std::string(Input::GetGamepadButtonDown(button) ? "D" : "") +
               (Input::GetGamepadButton(button) ? "H" : "") + (Input::GetGamepadButtonUp(button) ? "U" : "");
    }
};

/// A device that reports everything it was given in a single poll, as a real event pump may.
class BurstSource : public InputSource {
public:
    std::vector<InputEvent> next;
    void Poll(std::vector<InputEvent>& events) override {
        events.insert(events.end(), next.begin(), next.end());
        next.clear();
    }
};

TEST_F(GamepadTest, ButtonEdgesAreEachSeenInExactlyOneFrame) {
    auto& burst = static_cast<BurstSource&>(input.AddSource(std::make_unique<BurstSource>()));
    constexpr GamepadButton kA = GamepadButton::A;
    struct Case {
        const char* name;
        // Runs just before frame `frame` is stepped, so the events it queues belong to that frame.
        std::function<void(int frame)> before;
        std::vector<std::string> frames;
    };
    // Every list of frames ends with the button up, so the next case can start with a fresh press.
    const std::vector<Case> cases = {
        {"scripted tap", [&](int f) { f == 0 ? script.TapGamepadButton(kA) : void(); }, {"DH", "U", ""}},
        {"press and release in one poll",
         [&](int f) {
             if (f == 0) {
                 // Both events arrive in one poll, yet the frame must still show the press; the
                 // release appears one frame later.
                 burst.next = {InputEvent::GamepadButtonDown(kA, 3), InputEvent::GamepadButtonUp(kA, 3)};
             }
         },
         {"DH", "U", ""}},
        {"a second pad pressing a held button makes no edge",
         [&](int f) {
             if (f == 0) {
                 burst.next = {InputEvent::GamepadButtonDown(kA, 1)};
             } else if (f == 1) {
                 // Pad 1 already holds the button, so a full press and release on pad 2 leaves the
                 // reading at "H". Only pad 1 letting go in the next frame gives "U".
                 burst.next = {InputEvent::GamepadButtonDown(kA, 2), InputEvent::GamepadButtonUp(kA, 2)};
             } else if (f == 2) {
                 burst.next = {InputEvent::GamepadButtonUp(kA, 1)};
             }
         },
         {"DH", "H", "U", ""}},
        {"disconnect in the frame of a press lets go the frame after",
         [&](int f) {
             if (f == 0) {
                 // A lost pad counts as letting go of its buttons, and that release is delayed
                 // just like an ordinary one.
                 burst.next = {InputEvent::GamepadButtonDown(kA, 4), InputEvent::GamepadDisconnected(4)};
             }
         },
         {"DH", "U", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            c.before(static_cast<int>(f));
            Frame();
            seen.push_back(Edges(kA));
        }
        EXPECT_EQ(seen, c.frames) << c.name;
        // A button that was never touched must stay up throughout.
        EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::B)) << c.name;
    }
}

TEST_F(GamepadTest, AxesPassARadialDeadZoneAndRescale) {
    struct Case {
        GamepadAxis axis;
        float value;
        float other; ///< the other axis of the same stick; unused for triggers
        float expected;
    };
    // Just over the stick's dead zone of 0.15. The remaining range is stretched back to a full 1,
    // so 0.16 gives 0.01 / 0.85, about 0.012, and not a jump to 0.16.
    const float justPast = 0.16f;
    // The length of a stick pushed to 0.14 on both axes is about 0.198, beyond 0.15. Each axis
    // then keeps its share of the rescaled length: 0.707 * 0.048 / 0.85, about 0.04.
    const float diagonal = std::hypot(0.14f, 0.14f);
    // The trigger rows fit a smaller dead zone of 0.05: 0.04 gives 0, and 0.525 gives 0.475 / 0.95
    // = 0.5. A trigger stands alone, so no second axis enters the sum.
    const std::vector<Case> cases = {
        {GamepadAxis::LeftX, 0.1f, 0.0f, 0.0f},
        {GamepadAxis::LeftX, justPast, 0.0f, (justPast - 0.15f) / 0.85f},
        {GamepadAxis::LeftX, 1.0f, 0.0f, 1.0f},
        {GamepadAxis::LeftY, -1.0f, 0.0f, -1.0f},
        // Each axis alone is inside the dead zone, the stick's length is not.
        {GamepadAxis::RightX, 0.14f, 0.14f, 0.14f / diagonal * (diagonal - 0.15f) / 0.85f},
        {GamepadAxis::RightY, -0.5f, 0.0f, -(0.5f - 0.15f) / 0.85f},
        {GamepadAxis::RightTrigger, 0.04f, 0.0f, 0.0f},
        {GamepadAxis::RightTrigger, 0.525f, 0.0f, 0.5f},
        {GamepadAxis::LeftTrigger, 1.0f, 0.0f, 1.0f},
        // Out-of-range readings are clamped first.
        {GamepadAxis::LeftTrigger, -0.7f, 0.0f, 0.0f},
        {GamepadAxis::LeftX, 4.0f, 0.0f, 1.0f},
    };
    const auto partner = [](GamepadAxis axis) {
        switch (axis) {
        case GamepadAxis::LeftX:
            return GamepadAxis::LeftY;
        case GamepadAxis::LeftY:
            return GamepadAxis::LeftX;
        case GamepadAxis::RightX:
            return GamepadAxis::RightY;
        // Stands for RightY; the triggers would land here too, but the loop below does not ask for
        // their partner.
        default:
            return GamepadAxis::RightX;
        }
    };
    for (const Case& c : cases) {
        script.SetGamepadAxis(c.axis, c.value);
        // Values stay set from case to case, so the other axis of the stick is always written as
        // well. Otherwise the LeftX of 1 from an earlier row would still lengthen the stick in the
        // LeftY row.
        if (!IsGamepadTrigger(c.axis)) {
            script.SetGamepadAxis(partner(c.axis), c.other);
        }
        Frame();
        EXPECT_NEAR(Input::GetGamepadAxis(c.axis), c.expected, 1e-5f)
            << static_cast<int>(c.axis) << " at " << c.value << ", other " << c.other;
    }
}

TEST_F(GamepadTest, StandardAxesReadThePad) {
    struct Case {
        const char* axis;
        std::function<void()> act;
        float raw;
    };
    // Navigate X appears twice, because both the directional pad and the left stick feed it.
    const std::vector<Case> cases = {
        {"Horizontal", [&] { script.SetGamepadAxis(GamepadAxis::LeftX, -1.0f); }, -1.0f},
        {"Vertical", [&] { script.SetGamepadAxis(GamepadAxis::LeftY, 1.0f); }, 1.0f},
        {"Look X", [&] { script.SetGamepadAxis(GamepadAxis::RightX, 1.0f); }, 1.0f},
        {"Look Y", [&] { script.SetGamepadAxis(GamepadAxis::RightY, -1.0f); }, -1.0f},
        {"Throttle", [&] { script.SetGamepadAxis(GamepadAxis::RightTrigger, 1.0f); }, 1.0f},
        {"Brake", [&] { script.SetGamepadAxis(GamepadAxis::LeftTrigger, 1.0f); }, 1.0f},
        {"Navigate X", [&] { script.PressGamepadButton(GamepadButton::DPadLeft); }, -1.0f},
        {"Navigate Y", [&] { script.PressGamepadButton(GamepadButton::DPadUp); }, 1.0f},
        {"Navigate X", [&] { script.SetGamepadAxis(GamepadAxis::LeftX, 1.0f); }, 1.0f},
    };
    for (const Case& c : cases) {
        c.act();
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.raw) << c.axis;
        // The smoothed value must already equal the raw one in the first frame.
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.raw) << c.axis << " has no glide on the pad";
        // Dropping the pad also resets whatever the case pressed or moved, so the next row starts
        // from zero without undoing its own input.
        script.DisconnectGamepad();
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), 0.0f) << c.axis << " after the pad went";
    }
}

TEST_F(GamepadTest, HorizontalTakesTheStrongerOfKeysAndStick) {
    struct Case {
        const char* name;
        bool keyD;
        float stick;
        float raw;
    };
    // The larger magnitude wins and the two are not added. In the third row the stick gives -0.35
    // / 0.85, about -0.41, against the key's 1, so the result is exactly 1.
    const std::vector<Case> cases = {
        {"key alone", true, 0.0f, 1.0f},
        {"stick alone", false, -1.0f, -1.0f},
        {"key beats a small stick the other way", true, -0.5f, 1.0f},
        {"stick inside its dead zone adds nothing", false, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        if (c.keyD) {
            script.PressKey(KeyCode::D);
        }
        script.SetGamepadAxis(GamepadAxis::LeftX, c.stick);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.raw) << c.name;
        script.ReleaseKey(KeyCode::D);
        script.SetGamepadAxis(GamepadAxis::LeftX, 0.0f);
        // Lets the glide of a released key run out, since the smoothed axis is read after the
        // loop.
        Frames(60);
    }
    // The keys still glide while a weaker stick is held.
    script.SetGamepadAxis(GamepadAxis::LeftX, 0.575f);
    script.PressKey(KeyCode::D);
    Frame();
    // After the dead zone the stick's 0.575 is 0.425 / 0.85 = 0.5. One frame after the key goes
    // down its own glide is still weaker than that, so the stick's value shows.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f) << "stick leads while the keys start";
    Frames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "keys win once they are up to speed";
}

TEST_F(GamepadTest, SubmitAndCancelTakeTheFaceButtons) {
    // A tap is released by itself in the next frame, so Submit going up and Cancel going down fall
    // into the same frame below.
    script.TapGamepadButton(GamepadButton::A);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    EXPECT_TRUE(Input::anyKeyDown());
    script.PressGamepadButton(GamepadButton::B);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

TEST_F(GamepadTest, DisconnectReleasesOnlyThatPad) {
    // Two pads are in play: the scripted one and pad 7 from the burst source. Both hold Y, only
    // the scripted one holds X, and each pushes a different stick.
    auto& burst = static_cast<BurstSource&>(input.AddSource(std::make_unique<BurstSource>()));
    script.ConnectGamepad();
    script.PressGamepadButton(GamepadButton::X);
    script.PressGamepadButton(GamepadButton::Y);
    script.SetGamepadAxis(GamepadAxis::LeftX, 1.0f);
    burst.next = {InputEvent::GamepadConnected(7), InputEvent::GamepadButtonDown(GamepadButton::Y, 7),
                  InputEvent::GamepadAxisMoved(GamepadAxis::RightX, -1.0f, 7)};
    Frame();
    ASSERT_TRUE(Input::gamepadConnected());
    ASSERT_TRUE(Input::GetGamepadButton(GamepadButton::X));

    script.DisconnectGamepad();
    Frame();
    EXPECT_EQ(Edges(GamepadButton::X), "U");
    EXPECT_EQ(Edges(GamepadButton::Y), "H") << "the other pad still holds it";
    // The left stick belonged to the pad that went, so it returns to 0, while the right stick
    // keeps the value from pad 7.
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightX), -1.0f);
    EXPECT_TRUE(Input::gamepadConnected());

    // With the last pad gone Y is released at last, and no pad counts as connected any more.
    burst.next = {InputEvent::GamepadDisconnected(7)};
    Frame();
    EXPECT_EQ(Edges(GamepadButton::Y), "U");
    EXPECT_FALSE(Input::gamepadConnected());
}

TEST_F(GamepadTest, RumbleReachesTheSourcesClamped) {
    EXPECT_FALSE(script.lastRumble().has_value());
    // Rumble goes out at once, with no Frame needed. The strengths are limited to the range 0 to
    // 1, so 3 arrives as 1.
    Input::RumbleGamepad(0.25f, 3.0f, 0.5f);
    ASSERT_TRUE(script.lastRumble().has_value());
    EXPECT_FLOAT_EQ(script.lastRumble()->lowFrequency, 0.25f);
    EXPECT_FLOAT_EQ(script.lastRumble()->highFrequency, 1.0f);
    EXPECT_FLOAT_EQ(script.lastRumble()->seconds, 0.5f);
    // Negative strengths and durations both become 0.
    Input::RumbleGamepad(-1.0f, 0.0f, -2.0f);
    EXPECT_FLOAT_EQ(script.lastRumble()->lowFrequency, 0.0f);
    EXPECT_FLOAT_EQ(script.lastRumble()->seconds, 0.0f);
}

TEST_F(GamepadTest, InjectedEventsArriveNextFrame) {
    InputInjector& injector = script;
    injector.Inject(InputEvent::GamepadButtonDown(GamepadButton::Start));
    injector.Inject(InputEvent::KeyDown(KeyCode::F));
    // Injecting only queues the event; the state does not change until the next Frame.
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::Start));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));

    // The helpers carry on from where an injected pointer or finger was.
    injector.Inject(InputEvent::MouseMove({100, 100}, {0, 0}));
    // The script measures its movement from the injected (100, 100), which gives the delta of (10,
    // 0) checked below.
    script.MoveMouse({110, 100});
    injector.Inject(InputEvent::TouchBegan(2, {50, 60}));
    // No position is passed, so the finger ends where the injected touch began. As both events
    // come in one poll, the end is seen only in the second frame.
    script.EndTouch(2);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 100));
    EXPECT_EQ(input.state().mouseDelta(), Vector2(10, 0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
}

} // namespace
