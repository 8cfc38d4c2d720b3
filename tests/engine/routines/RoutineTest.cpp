/*
 * Checks how routines started on a component wait, nest, stop and fail. Most tests start a routine
 * of Runner, which adds a string to steps around its waits, then advance the world with Simulate,
 * Frame or Frames and compare the recorded steps with the expected progress. Routines run only
 * when started and when the world advances, so a check placed between two advances sees exactly
 * what has resumed so far. The tests about stopping also read runningCount, which shows that a
 * routine is gone and not merely silent.
 */
#include "support/TestWorld.h"

#include "engine/routines/Routine.h"

using namespace engine;

namespace {

class RoutineTest : public testing_support::WorldTest {};

struct Runner : Component {
    std::vector<std::string> steps;

    Routine Seconds(float scaled, float real) {
        steps.push_back("begin");
        co_await WaitForSeconds(scaled);
        steps.push_back("scaled");
        co_await WaitForSecondsRealtime(real);
        steps.push_back("real");
    }

    Routine Frames() {
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        steps.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_await WaitForFixedUpdate{};
        steps.push_back("fixed");
    }

    Routine Child(int value) {
        co_await WaitForSeconds(0.1f);
        steps.push_back("child " + std::to_string(value));
    }

    Routine Parent() {
        co_await Child(1);
        co_await Child(2);
        steps.push_back("parent done");
    }

    // Has no end of its own, so it runs until it is stopped from outside. The number of ticks is
    // one for the start plus one for each frame in which it was resumed.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }

    Routine Instant() {
        steps.push_back("instant");
        co_return;
    }

    Ref<Transform> missing;
    // Nothing assigns missing, so the access after the first step fails inside a resumed routine,
    // and "after" must not be recorded.
    Routine Broken() {
        co_await NextFrame{};
        steps.push_back("before");
        (void)missing->position();
        steps.push_back("after");
    }
};

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWait) {
    auto* runner = Make("runner")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Seconds(1.0f, 1.0f));
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
    // The first wait is 1 s: 0.9 s leaves it pending, and 0.2 s more brings the total to about 1.1
    // s and passes it.
    Simulate(0.9f);
    EXPECT_EQ(runner->steps.size(), 1u);
    Simulate(0.2f);
    EXPECT_EQ(runner->steps.back(), "scaled");
}

TEST_F(RoutineTest, ARoutineWithoutWaitsFinishesInsideStartAndItsHandleStaysUsable) {
    auto* runner = Make("runner")->AddComponent<Runner>();
    const RoutineHandle handle = runner->StartCoroutine(runner->Instant());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"instant"}));
    // The routine has already finished here, so stopping it through its old handle must have no
    // effect.
    runner->StopCoroutine(handle);
    Frame();
    EXPECT_EQ(runner->steps.size(), 1u);
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    auto* runner = Make("runner")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Seconds(0.5f, 0.5f));
    Simulate(0.6f);
    ASSERT_EQ(runner->steps.back(), "scaled");
    // The real-time wait began late in the first Simulate, just after 0.5 s. Another 0.6 s
    // completes it although scaled time now stands still.
    Time::SetTimeScale(0.0f);
    Simulate(0.6f);
    EXPECT_EQ(runner->steps.back(), "real");

    // The scale is still zero, so a new routine stays at its first, scaled wait even after 5 s.
    auto* paused = Make("paused")->AddComponent<Runner>();
    paused->StartCoroutine(paused->Seconds(0.5f, 0.5f));
    Simulate(5.0f);
    EXPECT_EQ(paused->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, FrameWaitsResumeAtTheirPhases) {
    auto* runner = Make("runner")->AddComponent<Runner>();
    // Moves the frame count to 1 before the start, which is why the first recorded step is "frame
    // 1".
    Frame();
    runner->StartCoroutine(runner->Frames());
    Frame();
    // The wait for the fixed step begins only at the end of frame 2, so one more frame is needed
    // to reach it.
    Frame();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame 1", "frame 2", "end of frame 2", "fixed"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
    auto* runner = Make("runner")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Parent());
    // The two children wait 0.1 s each, one after the other, so 0.5 s leaves room for both and for
    // the parent's last step.
    Simulate(0.5f);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"child 1", "child 2", "parent done"}));
}

TEST_F(RoutineTest, StopsWhenStoppedDeactivatedOrDestroyed) {
    auto* a = Make("a")->AddComponent<Runner>();
    auto handle = a->StartCoroutine(a->Forever());
    Frames(2);
    a->StopCoroutine(handle);
    Frames(2);
    // One tick at the start and two from the first two frames; the frames after the stop add none.
    EXPECT_EQ(a->steps.size(), 3u);

    auto* b = Make("b")->AddComponent<Runner>();
    b->StartCoroutine(b->Forever());
    b->SetEnabled(false);
    Frame();
    // One tick at the start and one from the frame that ran with the component disabled.
    EXPECT_EQ(b->steps.size(), 2u) << "disabling only the component keeps its routines";
    b->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(b->steps.size(), 2u);
    // Also covers the routine of a, which was stopped by its handle.
    EXPECT_EQ(world.routines().runningCount(), 0u);

    auto* c = Make("c")->AddComponent<Runner>();
    c->StartCoroutine(c->Forever());
    Destroy(c->gameObject());
    Frames(2);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveObject) {
    LogCapture log;
    auto* object = Make("idle");
    auto* runner = object->AddComponent<Runner>();
    // Deactivation comes after the component is added and before the start, so the refusal depends
    // on the object's state at the moment of the call. The returned handle tests false.
    object->SetActive(false);
    EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    struct Waiter : Component {
        bool open = false;
        bool passed = false;
        Routine Run() {
            // The condition reads the field through this, so a value set between frames is seen at
            // the next check.
            co_await WaitUntil([this] { return open; });
            passed = true;
        }
    };
    auto* waiter = Make("waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Run());
    Frames(3);
    EXPECT_FALSE(waiter->passed);
    waiter->open = true;
    Frame();
    EXPECT_TRUE(waiter->passed);
}

TEST_F(RoutineTest, MissingReferenceEndsTheRoutineWithALogLine) {
    LogCapture log;
    auto* runner = Make("runner")->AddComponent<Runner>();
    runner->StartCoroutine(runner->Broken());
    // The first frame reaches the failing access; the other two show that the ended routine is not
    // resumed.
    Frames(3);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(log.Contains("MissingReferenceError in Runner on 'runner' (routine)"));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

} // namespace
