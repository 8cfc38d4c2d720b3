/*
 * Draws single HUD widgets over the fixture's scene and checks the pixels where each should and
 * should not appear, along with the PNG writer. Hud() gives the canvas a reference resolution
 * equal to the window size, so the numbers passed to Place serve directly as pixel coordinates in
 * the checks.
 */
#include "RenderFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "packages/minimap/Minimap.h"
#include "packages/translucent_image/TranslucentImage.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

class HudRenderTest : public RenderTest {
protected:
    static float BrightShare(const Screenshot::Frame& frame, const Region& region) {
        return Share(frame, region,
                     [](float r, float g, float b) { return r > 0.85f && g > 0.85f && b > 0.85f; });
    }
};

TEST_F(HudRenderTest, LabelDrawsItsTextInItsRectangle) {
    SceneObject* label = SceneObject::Create("Title", Hud());
    auto* text = label->AddComponent<TextLabel>();
    text->text = "Firefighter";
    text->fontSize = 40.0f;
    text->color = Color::White();
    Place(*label, {20, 280}, {300, 60});
    const Screenshot::Frame frame = Draw(kFrame);
    const float inside = BrightShare(frame, {20, 280, 300, 60});
    EXPECT_GT(inside, 0.05f);
    // The upper bound tells lettering from a solid white block, which would also pass the lower
    // one.
    EXPECT_LT(inside, 0.6f);
    EXPECT_EQ(BrightShare(frame, {340, 280, 280, 60}), 0.0f);
    text->text.clear();
    EXPECT_EQ(BrightShare(Draw(kFrame), {20, 280, 300, 60}), 0.0f);
}

TEST_F(HudRenderTest, ScreenshotIsAPngOfTheWindowSize) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "render_test_shot.png";
    ASSERT_TRUE(Screenshot::WritePng(file, Draw(kFrame)));
    std::ifstream in(file, std::ios::binary);
    // Zeroed so that a short read fails the comparisons below instead of comparing stray memory.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    std::filesystem::remove(file);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, header));
    // PNG stores these sizes with the high byte first, width at byte 16 and height at byte 20. For
    // 640 the bytes are 0, 0, 2, 128, giving 2 * 256 + 128.
    auto number = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(number(16), kWidth);
    EXPECT_EQ(number(20), kHeight);
}

TEST_F(HudRenderTest, MinimapShowsBuildingsFromAboveAndMarkers) {
    Solid("Building", Mesh::Box(), {0.0f, 4.0f, 40.0f}, {8.0f, 8.0f, 8.0f}, Paint({0.9f, 0.1f, 0.1f}));
    SceneObject* mapObject = SceneObject::Create("MiniMapCircle", Hud());
    auto* map = mapObject->AddComponent<minimap::Minimap>();
    map->circular = false;
    map->showTargetArrow = false;
    map->worldRadius = 20.0f;
    map->center = {0.0f, 0.0f, 40.0f};
    map->AddMarker(Vector3(10.0f, 0.0f, 40.0f), Color::Blue(), MapView::MarkerShape::Square, 12.0f);
    Place(*mapObject, {400, 100}, {200, 200});
    const Screenshot::Frame frame = Draw(kFrame);
    // The map covers x 400 to 600 and y 100 to 300, so this is its centre, where the building
    // stands. At 200 pixels for 40 m the 8 m roof is 40 pixels wide and ends at x = 520, clear of
    // the marker at 550.
    const unsigned char* roof = frame.At(500, 200);
    EXPECT_GT(roof[0], 150);
    EXPECT_LT(roof[1], 80);
    // 10 m east on a 20 m map: half way to the right edge.
    const unsigned char* marker = frame.At(550, 200);
    EXPECT_LT(marker[0], 40);
    EXPECT_GT(marker[2], 200);
    // Beyond the map's rectangle the scene shows.
    const unsigned char* outside = frame.At(380, 200);
    EXPECT_FALSE(outside[0] > 150 && outside[1] < 80);
}

TEST_F(HudRenderTest, TranslucentImageSoftensTheViewBehindIt) {
    for (int i = 0; i < 5; ++i) {
        // Posts alternate black and white, starting with black at x = -3, to give the view strong
        // contrast for the blur to reduce.
        Solid("Post", Mesh::Box(), {-3.0f + 1.5f * static_cast<float>(i), 1.0f, 0.0f}, {0.4f, 2.0f, 0.4f},
              Paint(i % 2 ? Color::White() : Color::Black()));
    }
    SceneObject* overlay = SceneObject::Create("Smoke", Hud());
    auto* frost = overlay->AddComponent<translucent::TranslucentImage>();
    Place(*overlay, {0, 0}, {kWidth, kHeight});
    const Region middle{120, 100, 400, 160};
    // Measures contrast as the gap between the darkest and brightest sample, reading every second
    // pixel in both directions.
    auto spread = [&](const Screenshot::Frame& frame) {
        float low = 1.0f, high = 0.0f;
        for (int y = middle.y; y < middle.y + middle.height; y += 2) {
            for (int x = middle.x; x < middle.x + middle.width; x += 2) {
                low = std::min(low, Luminance(frame.At(x, y)));
                high = std::max(high, Luminance(frame.At(x, y)));
            }
        }
        return high - low;
    };
    // Drawn with the overlay in place but its colour still at the default, which must leave the
    // view sharp: the check on `sharp` below depends on that.
    const float sharp = spread(Draw(kFrame));
    frost->color = {1.0f, 1.0f, 1.0f, 1.0f};
    const float smoky = spread(Draw(kFrame));
    EXPECT_GT(sharp, 0.5f);
    EXPECT_LT(smoky, sharp * 0.6f);
}

} // namespace
