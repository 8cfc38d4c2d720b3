#include "support/TestWorld.h"

#include "autoplay/player/AutoplayKeyboardMouseHands.h"
#include "autoplay/player/AutoplayPacer.h"
#include "autoplay/player/AutoplayScriptedHands.h"
#include "autoplay/player/AutoplayTouchHands.h"
#include "content/hud/HudBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"

#include <functional>
#include <memory>

namespace {

enum class Hands { Scripted, KeyboardMouse, Touch };

/// Each device's hands on the HUD: a widget is pressed only through what the device sends, so one
/// that is hidden or covered cannot be pressed.
class AutoplayDeviceHandsTest : public testing_support::WorldTest,
                                public ::testing::WithParamInterface<Hands> {
protected:
    content::Hud hud;
    int hoseClicks = 0;
    std::unique_ptr<content::AutoplayPacer> pacer;
    std::unique_ptr<content::AutoplayHands> hands;

    void SetUp() override {
        hud = content::HudBuilder::Build();
        // A stand-in listener, so a press that reaches the hose button shows without a firefighter.
        hud.manager->hoseImage->AddComponent<engine::Button>()->onClick.AddListener([this] { ++hoseClicks; });
        auto& input = world.Service<engine::InputSystem>();
        pacer = std::make_unique<content::AutoplayPacer>(
            [&input](const engine::InputEvent& event) { input.scripted().Inject(event); });
        switch (GetParam()) {
        case Hands::Scripted:
            hands = std::make_unique<content::AutoplayScriptedHands>(input.scripted());
            break;
        case Hands::KeyboardMouse:
            hands = std::make_unique<content::AutoplayKeyboardMouseHands>(*pacer);
            break;
        case Hands::Touch:
            hands = std::make_unique<content::AutoplayTouchHands>(*pacer);
            break;
        }
        Frames(2);
    }

    /// A second of frames, the hands handing over what is due in each.
    void Play() {
        for (int i = 0; i < 60; ++i) {
            hands->Advance(kFrame);
            Frame();
        }
    }
};

TEST_P(AutoplayDeviceHandsTest, PressesTheHoseButtonOnlyWhileItIsShown) {
    EXPECT_FALSE(hands->Press(hud.manager->hoseImage));
    Play();
    EXPECT_EQ(hoseClicks, 0);

    hud.manager->DisableEnableCarButtons(100.0f, 0.5f, true);
    Frame();
    ASSERT_TRUE(hud.manager->hoseImage->activeInHierarchy());
    EXPECT_FALSE(content::AutoplayHands::CanPress(hud.manager->carImage)) << "the truck is far away";
    EXPECT_TRUE(hands->Press(hud.manager->hoseImage));
    Play();
    EXPECT_EQ(hoseClicks, 1);
}

TEST_P(AutoplayDeviceHandsTest, ACoveredButtonCannotBePressed) {
    hud.manager->DisableEnableCarButtons(100.0f, 0.5f, true);
    hud.results->WinUI->SetActive(true);
    Frame();
    EXPECT_FALSE(hands->Press(hud.manager->hoseImage));
    Play();
    EXPECT_EQ(hoseClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, AutoplayDeviceHandsTest,
                         ::testing::Values(Hands::Scripted, Hands::KeyboardMouse, Hands::Touch));

} // namespace
