/*
 * Drives the input system frame by frame and reads the results through the static Input calls that
 * game code uses. Events are queued on the scripted device, or on a burst device that delivers
 * many in one poll, and take effect when Frame runs, so each test queues first, steps and then
 * checks. The tests cover key and button edges, smoothed axes, mouse motion, touches and unknown
 * names. They rely on an edge being visible for exactly one frame.
 */
#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class InputTest : public testing_support::WorldTest {
protected:
    // Fetched from the world that the base class has already built. The script reference is taken
    // from this one, so their order of declaration matters.
    InputSystem& input = world.Service<InputSystem>();
    ScriptedInput& script = input.scripted();

    /// One frame's view of a key: "D" down, "H" held, "U" up.
    static std::string Edges(KeyCode key) {
        // The letters come in a fixed order, so the first frame of a press reads "DH" and a key at
        // rest gives an empty string.
        return std::string(Input::GetKeyDown(key) ? "D" : "") + (Input::GetKey(key) ? "H" : "") +
               (Input::GetKeyUp(key) ? "U" : "");
    }
};

/// A device that reports everything it was given in a single poll, as a real event pump may.
class BurstSource : public InputSource {
public:
    std::vector<InputEvent> next;
    // Appends, so events already in the list survive, then empties its own queue so that nothing
    // is reported twice.
    void Poll(std::vector<InputEvent>& events) override {
        events.insert(events.end(), next.begin(), next.end());
        next.clear();
    }
};

TEST_F(InputTest, PressAndReleaseAreEachSeenInExactlyOneFrame) {
    struct Case {
        const char* name;
        // Called with the frame's index just before that frame runs.
        std::function<void(ScriptedInput&, int frame)> before;
        // The expected Edges text for each frame; its length also sets how many frames run. The
        // cases share one input system, so each ends with the key at rest.
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"press, release two frames later",
         [](ScriptedInput& s, int f) {
             if (f == 0) {
                 s.PressKey(KeyCode::W);
             }
             if (f == 2) {
                 s.ReleaseKey(KeyCode::W);
             }
         },
         {"DH", "H", "U", ""}},
        {"tap",
         [](ScriptedInput& s, int f) {
             if (f == 0) {
                 // A tap's release comes one frame after its press, so the key is held for a
                 // single frame.
                 s.TapKey(KeyCode::W);
             }
         },
         {"DH", "U", ""}},
        {"hold for three frames",
         [](ScriptedInput& s, int f) {
             if (f == 0) {
                 // Held for three frames, with the release showing in the fourth.
                 s.HoldKey(KeyCode::W, 3);
             }
         },
         {"DH", "H", "H", "U", ""}},
        {"key repeat while held",
         [](ScriptedInput& s, int f) {
             // The second press arrives while the key is already down and must not produce another
             // down edge.
             if (f <= 1) {
                 s.PressKey(KeyCode::W);
             }
             if (f == 2) {
                 s.ReleaseKey(KeyCode::W);
             }
         },
         {"DH", "H", "U", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        for (int f = 0; f < static_cast<int>(c.frames.size()); ++f) {
            c.before(script, f);
            Frame();
            seen.push_back(Edges(KeyCode::W));
        }
        EXPECT_EQ(seen, c.frames) << c.name;
    }
}

TEST_F(InputTest, AReleaseInTheSamePollAsItsPressWaitsAFrameAndKeepsItsPosition) {
    // The input system takes ownership and returns a reference to the base type. The cast is valid
    // because the object was created as a BurstSource in the same expression.
    auto& device = static_cast<BurstSource&>(input.AddSource(std::make_unique<BurstSource>()));
    device.next = {InputEvent::KeyDown(KeyCode::Space),
                   InputEvent::KeyUp(KeyCode::Space),
                   InputEvent::MouseMove({10, 10}, {10, 10}),
                   InputEvent::MouseButtonDown(0),
                   InputEvent::MouseButtonUp(0),
                   InputEvent::MouseMove({50, 10}, {40, 0})};
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The second move comes after a release that is being held back, so it has to wait as well.
    // Otherwise the release would seem to happen at (50, 10) instead of where the button was let
    // go.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 10));
}

TEST_F(InputTest, NamedButtonsReadTheirKeysAndMouseButtons) {
    script.PressMouseButton(0);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    script.ReleaseMouseButton(0);
    // Fire1 is bound to the left mouse button and to this key. Swapping one for the other within a
    // frame shows an up and a down edge together, while the button still counts as held.
    script.PressKey(KeyCode::LeftControl);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, KeyAxisGlidesTowardsTheKeysAndSnapsOnReversal) {
    script.PressKey(KeyCode::D);
    Frames(10);
    // The axis climbs by 0.05 a frame, so ten frames give 0.5 while the raw value is already 1.
    // After forty frames it has been clamped at exactly 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Reversing starts from rest, not from the far side.
    script.ReleaseKey(KeyCode::D);
    script.PressKey(KeyCode::LeftArrow);
    Frame();
    // One step of 0.05 from zero. Gliding back from 1 would give 0.95 here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    // Letting go falls back at the gravity rate; both directions held cancel out.
    Frames(19);
    // Twenty frames at 0.05 have brought the axis to -1, so ten frames of falling back at the same
    // rate leave -0.5.
    script.ReleaseKey(KeyCode::LeftArrow);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4f);
    script.PressKey(KeyCode::W);
    script.PressKey(KeyCode::S);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, AxesStillMoveWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    script.PressKey(KeyCode::W);
    Frames(10);
    // The same 0.5 after ten frames as at normal speed, so the glide does not use scaled game
    // time.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
}

TEST_F(InputTest, ADrivenAxisWinsOverItsKeysUntilCleared) {
    script.PressKey(KeyCode::D);
    // A driven value bypasses smoothing, so both readings give it exactly. The key stays down
    // throughout, which is why the raw axis returns to 1 after clearing.
    script.SetAxis("Horizontal", -0.7f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.7f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.7f);
    script.ClearAxis("Horizontal");
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, MouseAxesReadThisFramesMotionAndWheel) {
    // Sets a starting point, so the next move has the known difference (30, -10).
    script.MoveMouse({100, 100});
    Frame();
    script.MoveMouse({130, 90});
    script.Scroll({0, 2});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 90));
    // Mouse axes are the motion times 0.1: 30 gives 3 and -10 gives -1. The wheel axis scales 2 to
    // 0.2, while mouseScrollDelta stays unscaled.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    Frame();
    // Motion and wheel last one frame and fall to zero without new events, but the position stays.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 90));
}

TEST_F(InputTest, UnknownNamesWarnOnceAndReadAsRest) {
    // Has to exist before the reads so that it catches their warnings.
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Sprint"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Sprint"));
    EXPECT_EQ(Input::GetAxisRaw("Crouch"), 0.0f);
    // The name was asked for once as an axis and once as a button, yet only one warning is
    // expected for both.
    EXPECT_EQ(log.Count("'Sprint'"), 1);
    EXPECT_EQ(log.Count("'Crouch'"), 1);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    // Finger ids need not be consecutive. GetTouch takes an index into the current touches, not an
    // id.
    script.BeginTouch(4, {10, 10});
    script.BeginTouch(7, {300, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);

    script.MoveTouch(4, {15, 12});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last position: (15 - 10, 12 - 10). The other finger has no event
    // this frame and is reported as stationary.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 2));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    script.EndTouch(4);
    script.CancelTouch(7);
    Frame();
    // A finished touch stays listed for one more frame, with its last position and no movement, so
    // that its end can be seen. It is gone in the frame after.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 12));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(InputTest, ATapBeginsInOneFrameAndEndsInTheNext) {
    // One call scripts both the start and the end, spread over two frames, and the script is idle
    // once both have been delivered.
    script.Tap(0, {40, 40});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(script.idle());
}

TEST_F(InputTest, GetTouchOutsideTheTouchesRaises) {
    script.BeginTouch(0, {1, 1});
    Frame();
    EXPECT_NO_THROW(Input::GetTouch(0));
    // With one touch only index 0 is valid; going past the end and going negative both throw.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

} // namespace
