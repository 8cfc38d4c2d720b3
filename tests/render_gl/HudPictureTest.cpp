/*
 * Builds the game's own HUD, switches on two action buttons and the timer, and recognises each by
 * the share of pixels of its colour inside its screen rectangle. Widgets are changed after a first
 * drawn frame, so what the HUD does in its first step cannot overwrite them.
 */
#include "RenderFixture.h"

#include "content/hud/HudBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <cmath>

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

class HudPictureTest : public RenderTest {
protected:
    // Keeps to pixels wholly inside the widget by rounding the corner up and dropping one from the
    // size. A rectangle from 10.4 with width 50 ends at 60.4 and gives pixels 11 to 59.
    static Region Of(const SceneObject& object) {
        const Rect rect = object.GetComponent<RectTransform>()->screenRect();
        return {static_cast<int>(std::ceil(rect.xMin())), static_cast<int>(std::ceil(rect.yMin())),
                static_cast<int>(rect.width) - 1, static_cast<int>(rect.height) - 1};
    }
    static const SceneObject& IconOf(const SceneObject& button) {
        return *button.transform()->Find("Icon")->gameObject();
    }
};

TEST_F(HudPictureTest, ActionButtonsShowTheirIconsAndTheTimerShowsItsText) {
    const content::Hud hud = content::HudBuilder::Build();
    game::UIManager& manager = *hud.manager;
    Draw(kFrame);
    manager.carImage->SetActive(true);
    manager.waterImage->SetActive(true);
    manager.TimerText->text = "02:35";
    const Screenshot::Frame frame = Draw(kFrame);

    // The truck is fire-service red, which neither the scene nor the white face shows.
    const float red = Share(frame, Of(IconOf(*manager.carImage)),
                            [](float r, float g, float b) { return r > 0.6f && g < 0.25f && b < 0.25f; });
    EXPECT_GT(red, 0.08f);
    // The whole button has more pixels than its icon, so the same red is diluted: 100 red pixels
    // are 0.25 of 400 but 0.06 of 1600.
    const float faceRed = Share(frame, Of(*manager.carImage),
                                [](float r, float g, float b) { return r > 0.6f && g < 0.25f && b < 0.25f; });
    EXPECT_LT(faceRed, red) << "the red belongs to the icon, not the whole button";
    const float blue = Share(frame, Of(IconOf(*manager.waterImage)),
                             [](float r, float g, float b) { return b > 0.75f && r < 0.4f && g < 0.7f; });
    EXPECT_GT(blue, 0.1f);
    // The faces are white discs over the darker scene.
    EXPECT_GT(MeanLuminance(frame, Of(*manager.carImage)), 0.6f);

    // Taken once, before the text is cleared, so both readings cover the same pixels. The first
    // also shows that the region is not empty, which would give a share of zero too.
    const Region timer = Of(*manager.TimerText->gameObject());
    const auto bright = [](float r, float g, float b) { return r > 0.85f && g > 0.85f && b > 0.85f; };
    EXPECT_GT(Share(frame, timer, bright), 0.02f);
    manager.TimerText->text.clear();
    EXPECT_EQ(Share(Draw(kFrame), timer, bright), 0.0f);
}

} // namespace
