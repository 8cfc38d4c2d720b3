/*
 * Drives a tip panel's fade frame by frame and reads the alpha of its graphics. SetUp builds the
 * hierarchy fully transparent, then one call to OpenOrCloseTip starts a fade in and the next call
 * a fade out. A frame moves alpha by 0.05 until it reaches 1 or 0.
 */
#include "support/TestWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/TipAnimation.h"

namespace {

/// A tips panel: its image with two icon rows (image + caption) and one plain caption.
class TipAnimationTest : public testing_support::WorldTest {
protected:
    game::TipAnimation* tip = nullptr;
    engine::Image* panel = nullptr;
    engine::Image* rows[2] = {};
    engine::TextLabel* captions[2] = {};
    engine::TextLabel* loose = nullptr;

    void SetUp() override {
        engine::SceneObject* root = Make("tips");
        engine::SceneObject* panelObject = Make("panel", root);
        panel = Transparent(panelObject->AddComponent<engine::Image>());
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* row = Make("row", panelObject);
            rows[i] = Transparent(row->AddComponent<engine::Image>());
            captions[i] = Transparent(Make("caption", row)->AddComponent<engine::TextLabel>());
        }
        // Sits directly under the panel, with no image row as parent, so its alpha has to stay 0.
        loose = Transparent(Make("loose caption", panelObject)->AddComponent<engine::TextLabel>());
        tip = root->AddComponent<game::TipAnimation>();
    }

    template <typename G> static G* Transparent(G* graphic) {
        graphic->color.a = 0.0f;
        return graphic;
    }

    void ExpectAlpha(float alpha) const {
        EXPECT_NEAR(panel->color.a, alpha, 1e-4f);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(rows[i]->color.a, alpha, 1e-4f);
            EXPECT_NEAR(captions[i]->color.a, alpha, 1e-4f);
        }
    }
};

TEST_F(TipAnimationTest, OpeningFadesThePanelInOverTwentyFramesAndClosingOut) {
    // The component finds its panel by itself: the test assigns no tipsImage, yet it is set by the
    // end of this frame.
    Frame();
    EXPECT_EQ(tip->tipsImage.Get(), panel);
    tip->OpenOrCloseTip();
    Frames(10);
    ExpectAlpha(0.5f);
    Frames(10);
    ExpectAlpha(1.0f);
    Frames(5);
    ExpectAlpha(1.0f);
    EXPECT_EQ(loose->color.a, 0.0f) << "only captions of image rows fade";

    tip->OpenOrCloseTip();
    // 4 frames of 0.05 take 0.2 off the full alpha, leaving 0.8.
    Frames(4);
    ExpectAlpha(0.8f);
    Frames(16);
    ExpectAlpha(0.0f);
    Frames(3);
    ExpectAlpha(0.0f);
}

} // namespace
