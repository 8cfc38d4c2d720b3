/*
 * Tests that scripted hands press HUD buttons only when a player could: shown and not covered. A
 * press goes in through the scripted input and reaches the button's listener in later frames, so
 * each test checks both the answer of Press and the click count.
 */
#include "support/TestWorld.h"

#include "content/autoplay/AutoplayHands.h"
#include "content/hud/HudBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace {

class AutoplayHandsTest : public testing_support::WorldTest {
protected:
    content::Hud hud;
    int hoseClicks = 0;

    void SetUp() override {
        hud = content::HudBuilder::Build();
        // A stand-in listener, so a tap that reaches the hose button shows without a firefighter.
        hud.manager->hoseImage->AddComponent<engine::Button>()->onClick.AddListener([this] { ++hoseClicks; });
        Frames(2);
    }

    content::AutoplayHands Hands() {
        return content::AutoplayHands(world.Service<engine::InputSystem>().scripted());
    }
};

TEST_F(AutoplayHandsTest, PressesTheHoseButtonOnlyWhileItIsShown) {
    content::AutoplayHands hands = Hands();
    EXPECT_FALSE(hands.Press(hud.manager->hoseImage));
    // A click would arrive only after some frames, so the count means nothing until they have run.
    Frames(3);
    EXPECT_EQ(hoseClicks, 0);

    // With the truck 100 away the hose button is shown but the truck button cannot be pressed.
    hud.manager->DisableEnableCarButtons(100.0f, 0.5f, true);
    Frame();
    ASSERT_TRUE(hud.manager->hoseImage->activeInHierarchy());
    EXPECT_FALSE(content::AutoplayHands::CanPress(hud.manager->carImage)) << "the truck is far away";
    EXPECT_TRUE(hands.Press(hud.manager->hoseImage));
    Frames(3);
    EXPECT_EQ(hoseClicks, 1);
}

TEST_F(AutoplayHandsTest, ACoveredButtonCannotBePressed) {
    hud.manager->DisableEnableCarButtons(100.0f, 0.5f, true);
    // The win screen goes up over the HUD while the hose button is switched on as in the test
    // above, so being covered is what stops the press.
    hud.results->WinUI->SetActive(true);
    Frame();
    content::AutoplayHands hands = Hands();
    EXPECT_FALSE(hands.Press(hud.manager->hoseImage));
    Frames(3);
    EXPECT_EQ(hoseClicks, 0);
}

} // namespace
