#include "RenderFixture.h"

#include "engine/ui/Image.h"

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

/// A world-space canvas 1 m above the ground at the origin: 200 x 200 units at 1 cm each, so a
/// 2 m white sign facing the camera.
class WorldCanvasRenderTest : public RenderTest {
protected:
    static constexpr float kUnit = 0.01f;
    static constexpr float kSide = 200.0f;

    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        sign = SceneObject::Create("FireIcon");
        auto* canvas = sign->AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        canvas->worldCamera = camera;
        RectTransform::Ensure(*sign).sizeDelta = {kSide, kSide};
        sign->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        sign->transform()->SetLocalScale(Vector3(kUnit));
        SceneObject* icon = SceneObject::Create("Icon", sign);
        RectTransform& rect = RectTransform::Ensure(*icon);
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        icon->AddComponent<Image>()->color = Color::White();
    }

    /// The middle of the sign's picture, kept clear of its edges.
    Region SignCentre() const {
        const Region whole = OnScreen({0.0f, 1.0f, 0.0f}, {kSide * kUnit, kSide * kUnit, 0.0f});
        return {whole.x + whole.width / 4, whole.y + whole.height / 4, whole.width / 2, whole.height / 2};
    }
    static float WhiteShare(const Screenshot::Frame& frame, const Region& region) {
        return Share(frame, region,
                     [](float r, float g, float b) { return r > 0.9f && g > 0.9f && b > 0.9f; });
    }

    SceneObject* sign = nullptr;
};

TEST_F(WorldCanvasRenderTest, DrawsInTheSceneAtItsTransformsScale) {
    const Screenshot::Frame frame = Draw(kFrame);
    const Region centre = SignCentre();
    ASSERT_GT(centre.width, 20);
    EXPECT_GT(WhiteShare(frame, centre), 0.95f);
    // Just beyond its 2 m the sign ends: the ground and sky show there.
    const Region beside = OnScreen({2.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f});
    EXPECT_LT(WhiteShare(frame, beside), 0.05f);
}

TEST_F(WorldCanvasRenderTest, HidesBehindWhatStandsInFrontOfIt) {
    Solid("Wall", Mesh::Box(), {0.0f, 1.0f, -3.0f}, {4.0f, 4.0f, 0.5f}, Paint({0.25f, 0.3f, 0.4f}));
    EXPECT_LT(WhiteShare(Draw(kFrame), SignCentre()), 0.05f);
}

} // namespace
