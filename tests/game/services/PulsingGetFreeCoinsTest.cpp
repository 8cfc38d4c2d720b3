/*
 * Steps a pulsing button frame by frame and checks its size. Width moves by 2 and height by 0.5 a
 * frame, first up to 500 by 125 and then back and forth between widths 452 and 500.
 */
#include "support/TestWorld.h"

#include "engine/ui/RectTransform.h"
#include "game/services/PulsingGetFreeCoins.h"

#include <algorithm>

namespace {

class PulsingGetFreeCoinsTest : public testing_support::WorldTest {
protected:
    engine::RectTransform* Button(engine::Vector2 size) {
        engine::SceneObject* button = Make("Get Free Coins");
        engine::RectTransform& rect = engine::RectTransform::Ensure(*button);
        rect.sizeDelta = size;
        button->AddComponent<game::PulsingGetFreeCoins>();
        return &rect;
    }
};

TEST_F(PulsingGetFreeCoinsTest, NarrowButtonGrowsToFullWidthThenBreathesBetweenTheBounds) {
    engine::RectTransform* rect = Button({400.0f, 100.0f});
    // From 400 to 500 in steps of 2 takes exactly 50 frames; the height gains 50 * 0.5 = 25.
    Frames(50);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 500.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 125.0f);

    float narrowest = rect->sizeDelta.x;
    float widest = rect->sizeDelta.x;
    for (int i = 0; i < 200; ++i) {
        Frame();
        narrowest = std::min(narrowest, rect->sizeDelta.x);
        widest = std::max(widest, rect->sizeDelta.x);
        // Height follows width at a quarter of its change: at 452 it is 125 - 48 / 4 = 113.
        EXPECT_FLOAT_EQ(rect->sizeDelta.y - 125.0f, (rect->sizeDelta.x - 500.0f) / 4.0f);
    }
    EXPECT_FLOAT_EQ(narrowest, 452.0f);
    EXPECT_FLOAT_EQ(widest, 500.0f);
}

TEST_F(PulsingGetFreeCoinsTest, ShrinkingTurnsBackToGrowingInTheSameFrame) {
    engine::RectTransform* rect = Button({498.0f, 100.0f});
    Frame();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 500.0f);
    // 24 steps of 2 bring 500 down to 452. The turning frame leaves the width there but clears
    // isReverse, and growth shows in the frame after it.
    Frames(24);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 452.0f);
    Frame();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 452.0f);
    EXPECT_FALSE(rect->gameObject()->GetComponent<game::PulsingGetFreeCoins>()->isReverse);
    Frame();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 454.0f);
}

} // namespace
