/*
 * Steps a headless world to check a frame-rate read-out, a time-scale panel, a velocity damper and
 * a delayed removal. Tests that loop over cases build a new object in each pass, then destroy it
 * and run one more frame, so that it does not act in the next pass. The time scale is shared by
 * everything in the process, so passes that depend on it set it first.
 */
#include "game/effects/DelayedDestroy.h"
#include "game/effects/FPSDisplay.h"
#include "game/effects/FrictionJoint3D.h"
#include "game/effects/TimeScaleUI.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "support/TestWorld.h"

#include <string>

using namespace engine;
using namespace game;

namespace {

class DebugAidsTest : public testing_support::WorldTest {
protected:
    ScriptedInput& script() { return world.Service<InputSystem>().scripted(); }

    void Tap(KeyCode key, int times) {
        for (int i = 0; i < times; ++i) {
            script().TapKey(key);
            // Frames pass between taps so that two taps in a row count as two presses.
            Frames(2);
        }
    }
};

TEST_F(DebugAidsTest, FrameRateReadOutShowsTheIntervalsRateAndFrameTime) {
    for (bool median : {false, true}) {
        SCOPED_TRACE(median);
        SceneObject* panel = Make("fps");
        auto* label = panel->AddComponent<TextLabel>();
        auto* display = panel->AddComponent<FPSDisplay>();
        display->showMedian = median;
        Simulate(0.6f);
        // At this point the average is a tenth of the rate, 60 to 6, and the median a twentieth of
        // the average, 6 to 0.3. The label's milliseconds are 1000 divided by the number shown:
        // 16.7 for 60 and 3333.3 for 0.3.
        EXPECT_NEAR(display->CurrentFPS(), 60.0f, 0.01f);
        EXPECT_NEAR(display->FPSAverage(), 6.0f, 0.01f);
        // The median creeps towards the rate by a share of the average.
        EXPECT_NEAR(display->FPSMedian(), 0.3f, 0.001f);
        EXPECT_EQ(label->text, median ? "0.30 FPS (3333.3 ms)" : "60.00 FPS (16.7 ms)");
        display->ResetMedianAndAverage();
        EXPECT_EQ(display->FPSMedian(), 0.0f);
        EXPECT_EQ(display->FPSAverage(), 0.0f);
        Destroy(panel);
        Frame();
    }
}

TEST_F(DebugAidsTest, FrameRateReadOutSurvivesAPause) {
    SceneObject* panel = Make("fps");
    auto* label = panel->AddComponent<TextLabel>();
    auto* display = panel->AddComponent<FPSDisplay>();
    // Paused frames have a scaled length of zero. Once time runs again, the label must show the
    // plain rate with no trace of them.
    Time::SetTimeScale(0.0f);
    Simulate(1.0f);
    Time::SetTimeScale(1.0f);
    Simulate(0.6f);
    EXPECT_NEAR(display->CurrentFPS(), 60.0f, 0.01f);
    EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)");
}

TEST_F(DebugAidsTest, TimeScaleKeysStepAQuarterWithinZeroAndTwo) {
    struct Case {
        KeyCode key;
        int presses;
        float scale;
        const char* text;
    };
    // Starting from 1, six steps of 0.25 would lead to 2.5 or -0.5, so the longer cases run into
    // the limits. On the way down the fourth press reaches 0, and the last two must be handled
    // while scaled time stands still.
    const Case cases[] = {
        {KeyCode::UpArrow, 1, 1.25f, "TimeScale: 1.25"},
        {KeyCode::UpArrow, 6, 2.0f, "TimeScale: 2"},
        {KeyCode::DownArrow, 2, 0.5f, "TimeScale: 0.5"},
        {KeyCode::DownArrow, 6, 0.0f, "TimeScale: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Time::SetTimeScale(1.0f);
        SceneObject* panel = Make("timescale");
        auto* slider = Make("slider", panel)->AddComponent<Slider>();
        auto* label = Make("label", panel)->AddComponent<TextLabel>();
        panel->AddComponent<TimeScaleUI>();
        Frame();
        EXPECT_EQ(label->text, "TimeScale: 1");
        EXPECT_FLOAT_EQ(slider->value(), 0.5f);
        Tap(c.key, c.presses);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        // The slider runs from 0 to 1 over a scale of 0 to 2, so it shows half the scale.
        EXPECT_FLOAT_EQ(slider->value(), c.scale / 2.0f);
        EXPECT_EQ(label->text, c.text);
        Destroy(panel);
        Frame();
    }
}

TEST_F(DebugAidsTest, VelocityDamperTakesItsShareEveryPhysicsStep) {
    struct Case {
        float friction;
        float keptAfterTwoSteps;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.5f, 0.25f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.friction);
        SceneObject* ball = Make("ball");
        ball->AddComponent<SphereCollider>();
        auto* body = ball->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        ball->AddComponent<FrictionJoint3D>()->Friction = c.friction;
        body->SetVelocity({10.0f, 0.0f, 0.0f});
        body->SetAngularVelocity({0.0f, 4.0f, 0.0f});
        // Each frame lasts exactly one fixed step, so two frames give two physics steps. A
        // friction of 0.5 takes the speed from 10 to 5 and then to 2.5, a quarter of the start.
        Frames(2, Time::fixedDeltaTime());
        EXPECT_NEAR(body->velocity().x, 10.0f * c.keptAfterTwoSteps, 1e-3f);
        // The physics body adds a little angular damping of its own.
        EXPECT_NEAR(body->angularVelocity().y, 4.0f * c.keptAfterTwoSteps, 0.02f);
        Destroy(ball);
        Frame();
    }
}

TEST_F(DebugAidsTest, DelayedRemovalRunsOnRealTimeAlsoWhilePaused) {
    SceneObject* effect = Make("effect");
    auto* particles = effect->AddComponent<ParticleSystem>();
    effect->AddComponent<DelayedDestroy>()->delay = 2.0f;
    Ref<SceneObject> alive = effect;
    Frame();
    particles->Play();
    // With scaled time stopped, both stages must run on real time. For a delay of 2 the particles
    // stop near 3 s and the object disappears near 5 s.
    Time::SetTimeScale(0.0f);
    Simulate(2.9f);
    EXPECT_TRUE(particles->isPlaying());
    Simulate(0.2f);
    // The test must end here if the object is gone, since `particles` belongs to it and is read
    // next.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(particles->isPlaying());
    Simulate(1.8f);
    EXPECT_TRUE(alive);
    Simulate(0.2f);
    EXPECT_FALSE(alive);
}

} // namespace
