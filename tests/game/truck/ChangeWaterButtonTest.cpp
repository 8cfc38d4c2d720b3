/*
 * Lets the water button's colour pulse run to its end and checks that only one pulse component
 * survives. The running flag starts the pulse and is cleared by the component itself once the
 * colour has gone from white to red and back.
 */
#include "game/truck/ChangeWaterButton.h"

#include "support/TestWorld.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {

class ChangeWaterButtonTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* button = Make("water button");
    engine::Image* image = button->AddComponent<engine::Image>();

    game::ChangeWaterButton* MakePulse() {
        engine::SceneObject* holder = Make("pulse");
        // Keeps the component from waking before its button is assigned.
        holder->SetActive(false);
        auto* made = holder->AddComponent<game::ChangeWaterButton>();
        made->waterButton = button;
        holder->SetActive(true);
        return made;
    }
};

TEST_F(ChangeWaterButtonTest, PulsesToRedAndBackToOpaqueWhiteThenStops) {
    game::ChangeWaterButton* made = MakePulse();
    ASSERT_EQ(game::ChangeWaterButton::instance.Get(), made);
    made->waterButtonAnimationRunning = true;
    float lowestGreen = 1.0f;
    int frames = 0;
    // The frame limit ends the loop if the pulse never clears its flag.
    while (made->waterButtonAnimationRunning && frames < 200) {
        Frame();
        lowestGreen = std::min(lowestGreen, image->color.g);
        // White and red both have full red, so only green and blue may move.
        EXPECT_FLOAT_EQ(image->color.r, 1.0f);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
        ++frames;
    }
    EXPECT_LE(lowestGreen, 0.05f);
    EXPECT_FALSE(made->waterButtonAnimationRunning);
    EXPECT_FALSE(made->isReversing);
    EXPECT_EQ(image->color, engine::Color::White());
    // 3 per second down and back up: about 2/3 s.
    EXPECT_NEAR(frames * kFrame, 2.0f / 3.0f, 0.1f);
}

TEST_F(ChangeWaterButtonTest, OnlyTheFirstOneStays) {
    game::ChangeWaterButton* first = MakePulse();
    // A reference is held instead of a pointer because it turns empty when the object is
    // destroyed, which the next frame allows for.
    const engine::Ref<engine::SceneObject> second = MakePulse()->gameObject();
    Frame();
    EXPECT_EQ(game::ChangeWaterButton::instance.Get(), first);
    EXPECT_TRUE(static_cast<bool>(engine::Ref<engine::SceneObject>(first->gameObject())));
    EXPECT_FALSE(second);
}

} // namespace
