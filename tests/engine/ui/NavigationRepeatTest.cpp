/*
 * Checks on which frames a held direction moves the focus, by feeding NavigationRepeat one
 * direction and one frame time per call and reading its yes or no. The object remembers the hold
 * between calls, so a run needs its own object and its calls in frame order.
 */
#include "engine/ui/NavigationRepeat.h"

#include <gtest/gtest.h>

using engine::MoveDirection;
using engine::NavigationRepeat;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Frames (from the first) on which a direction held for `frames` frames steps the focus.
std::vector<int> StepFrames(int frames) {
    // A new object makes index 0 the first press. Holding for 24 frames covers indexes 0 to 23, so
    // the step at index 24 first shows with 25.
    NavigationRepeat repeat;
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        if (repeat.Advance(MoveDirection::Right, kFrame)) {
            steps.push_back(i);
        }
    }
    return steps;
}

} // namespace

TEST(NavigationRepeat, FirstPressStepsThenRepeatsAfterTheDelayAtTheInterval) {
    // At 60 frames a second the delay is 24 frames and the interval 9.
    struct Case {
        int frames;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {1, {0}}, {24, {0}}, {25, {0, 24}}, {33, {0, 24}}, {34, {0, 24, 33}}, {43, {0, 24, 33, 42}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepFrames(c.frames), c.steps) << c.frames << " frames held";
    }
}

TEST(NavigationRepeat, ReleaseOrANewDirectionStepsAtOnce) {
    NavigationRepeat repeat;
    EXPECT_TRUE(repeat.Advance(MoveDirection::Down, kFrame));
    EXPECT_FALSE(repeat.Advance(MoveDirection::Down, kFrame));
    EXPECT_TRUE(repeat.Advance(MoveDirection::Left, kFrame)) << "turning the stick is a new press";
    EXPECT_FALSE(repeat.Advance(MoveDirection::None, kFrame));
    EXPECT_TRUE(repeat.Advance(MoveDirection::Left, kFrame)) << "released and pressed again";
}

TEST(NavigationRepeat, ALongFrameStepsOnce) {
    NavigationRepeat repeat;
    ASSERT_TRUE(repeat.Advance(MoveDirection::Up, kFrame));
    // Two seconds covers the delay of 24 frames and several intervals of 9, yet gives one step.
    EXPECT_TRUE(repeat.Advance(MoveDirection::Up, 2.0f));
    EXPECT_FALSE(repeat.Advance(MoveDirection::Up, kFrame)) << "no steps owed for the long frame";
}
