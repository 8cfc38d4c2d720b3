/*
 * Checks tweens that fade, move, turn and call back later by stepping a world and reading the
 * animated values at chosen moments. The fixture tests cover timing, delays, killing, completion
 * callbacks, destroyed targets and callbacks that throw. The last test runs the same overlapping
 * turns twice, once with completion callbacks attached and once without, and demands identical
 * results. Expected values follow from elapsed time over duration, shaped by the ease.
 */
#include "packages/tween/Tweens.h"

#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/QuaternionMath.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using tween::Ease;
using tween::Tweens;

namespace {

class TweenTest : public testing_support::WorldTest {
protected:
    // Initialised after the base class, so the world is already there when the panel is made.
    engine::CanvasGroup* group = Make("panel")->AddComponent<engine::CanvasGroup>();
};

TEST_F(TweenTest, FadeReachesItsTargetAtTheDurationOnScaledTimeUnlessSetToRealTime) {
    struct Case {
        float timeScale;
        bool realTime;
        float halfway;
        float atEnd;
    };
    // At time scale 0.5, half a simulated second is a quarter of the fade, so alpha is 0.75
    // halfway and 0.5 at the end. At scale 0 only the real-time fade moves.
    const Case cases[] = {
        {1.0f, false, 0.5f, 0.0f},
        {0.0f, false, 1.0f, 1.0f},
        {0.0f, true, 0.5f, 0.0f},
        {0.5f, false, 0.75f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << " real time " << c.realTime);
        group->alpha = 1.0f;
        engine::Time::SetTimeScale(c.timeScale);
        int completions = 0;
        auto fade =
            Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear).SetRealTime(c.realTime).OnComplete([&] {
                ++completions;
            });
        Simulate(0.5f);
        EXPECT_NEAR(group->alpha, c.halfway, 1e-4f);
        Simulate(0.5f);
        EXPECT_NEAR(group->alpha, c.atEnd, 1e-4f);
        EXPECT_EQ(completions, c.atEnd == 0.0f ? 1 : 0);
        EXPECT_EQ(fade.completed(), c.atEnd == 0.0f);
        // Runs on past the end to show that completion is not reported twice.
        Simulate(0.5f);
        EXPECT_EQ(completions, c.atEnd == 0.0f ? 1 : 0);
        // The fades at scales 0 and 0.5 are still unfinished here. Left alive, they would go on
        // writing alpha during the next case, and their callback refers to a counter local to this
        // one.
        fade.Kill();
    }
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheDelayEndsAndEasesShapeTheWay) {
    group->alpha = 0.0f;
    Tweens::Fade(group, 1.0f, 1.0f).SetEase(Ease::InQuad).SetDelay(0.5f);
    Simulate(0.25f);
    // Changed during the delay, so a start value taken at creation would be 0 and this one is 0.5.
    group->alpha = 0.5f;
    Simulate(0.75f);
    // One second in, less the 0.5 delay, is half the duration. InQuad turns 0.5 into 0.25, and the
    // way left from 0.5 to 1 is 0.5, which gives 0.625.
    EXPECT_NEAR(group->alpha, 0.5f + 0.5f * 0.25f, 1e-3f);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreOrJumpToTheirEndWhenCompleted) {
    group->alpha = 1.0f;
    auto fade = Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Simulate(0.5f);
    fade.Kill();
    Simulate(1.0f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(fade.active());
    // A plain kill ends the tween without counting as completion.
    EXPECT_FALSE(fade.completed());

    auto* box = Make("box")->transform();
    bool completed = false;
    Tweens::Fade(group, 1.0f, 2.0f);
    Tweens::Move(box, {4, 0, 0}, 2.0f).OnComplete([&] { completed = true; });
    Simulate(0.5f);
    // Returns the number of tweens ended: the fade killed earlier no longer counts, so only the
    // new one does.
    EXPECT_EQ(Tweens::Kill(group), 1);
    // With true the tween first jumps to its end value and fires its completion callback, though
    // only a quarter of its time has passed.
    EXPECT_EQ(Tweens::Kill(box, true), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(box->position(), engine::Vector3(4, 0, 0));
    const float held = group->alpha;
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(group->alpha, held);
}

TEST_F(TweenTest, ADelayedCallFiresOnceAndNotAfterItsLinkIsDestroyed) {
    int calls = 0;
    int linkedCalls = 0;
    auto* owner = Make("tip");
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Linked to the object, so destroying it cancels the call.
    Tweens::DelayedCall(
        0.5f, [&] { ++linkedCalls; }, owner);
    Simulate(0.4f);
    EXPECT_EQ(calls, 0);
    // Destroyed at 0.4 seconds, before the call is due at 0.5.
    engine::Destroy(owner);
    Simulate(0.2f);
    EXPECT_EQ(calls, 1);
    Simulate(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(linkedCalls, 0);
}

TEST_F(TweenTest, MovesAndTurnsEndOnTheirTargetsAndEndQuietlyWhenTheTargetGoes) {
    auto* icon = Make("icon")->transform();
    auto* sign = Make("sign")->transform();
    sign->SetPosition({0, 2, 0});
    Tweens::Move(icon, {0, 2, 0}, 0.5f);
    // The target is a point, not a direction: from (0, 2, 0) to (10, 12, 0) the way is (10, 10,
    // 0), which normalises to the (1, 1, 0) direction checked below.
    Tweens::LookAt(sign, {10, 12, 0}, 0.5f);
    Simulate(0.5f);
    EXPECT_NEAR(glm::distance(icon->position(), engine::Vector3(0, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(sign->forward(), glm::normalize(engine::Vector3(1, 1, 0))), 0.0f, 1e-4f);

    // Captures from here on, so the check at the end covers only the destroyed target.
    engine::LogCapture log;
    bool completed = false;
    auto move = Tweens::Move(icon, {5, 5, 5}, 1.0f).OnComplete([&] { completed = true; });
    Simulate(0.25f);
    engine::Destroy(icon->gameObject());
    Simulate(1.0f);
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndEndsOnlyItsOwnTween) {
    engine::LogCapture log;
    // Throws at 0.1 seconds, while the fade below is still running; the fade must reach its end
    // regardless.
    Tweens::DelayedCall(0.1f, [] { throw engine::MissingReferenceError("the tip panel is gone"); });
    group->alpha = 0.0f;
    Tweens::Fade(group, 1.0f, 0.5f);
    Simulate(0.6f);
    EXPECT_TRUE(log.Contains("the tip panel is gone"));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

/// Turns a few icons towards a moving point for a second, a new half-second turn per icon each
/// frame as the fire icons do, and records every rotation after every frame plus what a tween that
/// reads one icon's rotation midway saw. `plain` gives each turn an empty completion callback, which
/// makes the tweener run every step of it.
struct TurnLog {
    // Frame by frame, one entry per turned transform in a fixed order: 60 frames give 180 entries,
    // or 240 when the holder turns too.
    std::vector<engine::Quaternion> rotations;
    std::vector<float> read;
};

// Builds a world of its own on each call, so the runs being compared start alike and differ only
// in the flags.
TurnLog TurnIcons(bool plain, bool nested) {
    TurnLog log;
    engine::World world;
    engine::SceneObject* holder = engine::SceneObject::Create("icons");
    std::vector<engine::Transform*> icons;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* icon = engine::SceneObject::Create("icon", holder);
        icon->transform()->SetLocalPosition({static_cast<float>(i) * 2.0f, 1.0f, 0.0f});
        icons.push_back(icon->transform());
    }
    if (nested) {
        // Turned too: its icons' rotations are written relative to it.
        icons.push_back(holder->transform());
    }
    for (int frame = 0; frame < 60; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        // Circles the origin at radius 10 and height 4, covering about 3 radians in the run, so
        // every new turn has a different target.
        const engine::Vector3 camera(10.0f * std::cos(t * 3.0f), 4.0f, 10.0f * std::sin(t * 3.0f));
        holder->transform()->SetPosition({t, 0.0f, 0.0f});
        for (engine::Transform* icon : icons) {
            // A new turn starts each frame and lasts 30 of them, so up to about 30 compete for the
            // same icon.
            auto turn = Tweens::LookAt(icon, camera, 0.5f);
            if (plain) {
                turn.OnComplete([] {});
            }
        }
        // Late enough for many turns to overlap. The getter reads the rotation from inside the
        // tweener's step, and the values written afterwards start from what it read, so a stale
        // rotation would show up in the record.
        if (frame == 20) {
            engine::Transform* watched = icons[1];
            Tweens::To(
                watched, [watched] { return watched->rotation().y; },
                [&log](float value) { log.read.push_back(value); }, 1.0f, 0.2f);
        }
        world.Step(1.0f / 60.0f);
        for (const engine::Transform* icon : icons) {
            log.rotations.push_back(icon->rotation());
        }
    }
    return log;
}

TEST(TweenRuns, OverlappingTurnsEndEachFrameExactlyWhereRunningEveryStepWouldLeaveThem) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "the holder turns too" : "only the icons turn");
        const TurnLog skipped = TurnIcons(false, nested);
        const TurnLog plain = TurnIcons(true, nested);
        // Must hold before the loop, which indexes both lists.
        ASSERT_EQ(skipped.rotations.size(), plain.rotations.size());
        for (std::size_t i = 0; i < plain.rotations.size(); ++i) {
            // Exact equality on purpose: a tolerance would hide a skipped step that changes the
            // result slightly.
            ASSERT_EQ(skipped.rotations[i], plain.rotations[i]) << "rotation " << i;
        }
        // Without this, two empty records would compare equal and prove nothing.
        EXPECT_FALSE(plain.read.empty());
        EXPECT_EQ(skipped.read, plain.read);
    }
}

} // namespace
