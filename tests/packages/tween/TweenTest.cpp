#include "packages/tween/Tweens.h"

#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/QuaternionMath.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/geometric.hpp>

using tween::Ease;
using tween::Tweens;

namespace {

class TweenTest : public testing_support::WorldTest {
protected:
    engine::CanvasGroup* group = Make("panel")->AddComponent<engine::CanvasGroup>();
};

TEST_F(TweenTest, FadeReachesItsTargetAtTheDurationOnScaledTimeUnlessSetToRealTime) {
    struct Case {
        float timeScale;
        bool realTime;
        float halfway;
        float atEnd;
    };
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
        Simulate(0.5f);
        EXPECT_EQ(completions, c.atEnd == 0.0f ? 1 : 0);
        fade.Kill();
    }
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheDelayEndsAndEasesShapeTheWay) {
    group->alpha = 0.0f;
    Tweens::Fade(group, 1.0f, 1.0f).SetEase(Ease::InQuad).SetDelay(0.5f);
    Simulate(0.25f);
    group->alpha = 0.5f;
    Simulate(0.75f);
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
    EXPECT_FALSE(fade.completed());

    auto* box = Make("box")->transform();
    bool completed = false;
    Tweens::Fade(group, 1.0f, 2.0f);
    Tweens::Move(box, {4, 0, 0}, 2.0f).OnComplete([&] { completed = true; });
    Simulate(0.5f);
    EXPECT_EQ(Tweens::Kill(group), 1);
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
    Tweens::DelayedCall(
        0.5f, [&] { ++linkedCalls; }, owner);
    Simulate(0.4f);
    EXPECT_EQ(calls, 0);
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
    Tweens::LookAt(sign, {10, 12, 0}, 0.5f);
    Simulate(0.5f);
    EXPECT_NEAR(glm::distance(icon->position(), engine::Vector3(0, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(sign->forward(), glm::normalize(engine::Vector3(1, 1, 0))), 0.0f, 1e-4f);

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
    Tweens::DelayedCall(0.1f, [] { throw engine::MissingReferenceError("the tip panel is gone"); });
    group->alpha = 0.0f;
    Tweens::Fade(group, 1.0f, 0.5f);
    Simulate(0.6f);
    EXPECT_TRUE(log.Contains("the tip panel is gone"));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

} // namespace
