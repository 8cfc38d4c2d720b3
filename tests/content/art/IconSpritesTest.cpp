/*
 * Tests icon drawing from the bottom up: signed distances first, then the coverage a canvas makes
 * from them, then the finished pictures in the sprite library. The distance and canvas tests need
 * no world. The fixture tests register the icons in the shared library before looking them up by
 * name. Most expected numbers follow from simple geometry, so a slip in sign, scale or edge
 * softness shows here before it has to be spotted in a picture.
 */
#include "support/TestWorld.h"

#include "content/art/IconCanvas.h"
#include "content/art/IconSprites.h"
#include "content/art/Sdf.h"
#include "content/models/Palette.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using content::IconSprites;
using content::Sdf;
using engine::Vector2;

TEST(Sdf, PolygonIsNegativeOnlyInsideEvenWhereItIsConcave) {
    // An L shape: the notch at the upper right is outside.
    const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Each distance runs to the nearest edge or corner. In the notch, (1.5, 1.5) is 0.5 from the
    // sides x = 1 and y = 1 and positive, though it lies within the shape's bounding box. (-1, -1)
    // is nearest to the corner at the origin, hence the square root of 2.
    const struct {
        Vector2 point;
        float distance;
    } cases[] = {{{0.5f, 0.5f}, -0.5f}, {{1.5f, 0.5f}, -0.5f}, {{1.5f, 1.5f}, 0.5f},
                 {{3.0f, 0.5f}, 1.0f},  {{0.5f, 1.8f}, -0.2f}, {{-1.0f, -1.0f}, std::sqrt(2.0f)}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Sdf::Polygon(c.point, ell), c.distance, 1e-5f) << c.point.x << "," << c.point.y;
    }
}

TEST(Sdf, RoundedBoxAndStrokeMeasureFromTheirEdges) {
    // The third argument holds half sizes: the right edge is at x = 1, so x = 2 is 1 away. In the
    // rounded case below, the corner arc has its centre at (0.5, 0.5); the point is 0.707 from it,
    // less the radius 0.5, which leaves about 0.207.
    EXPECT_NEAR(Sdf::Box({2.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}), 1.0f, 1e-6f);
    // A rounded corner sits further out than the sharp one would.
    EXPECT_NEAR(Sdf::Box({1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.5f), std::sqrt(0.5f) - 0.5f, 1e-6f);
    // The last argument is the stroke's radius: the point is 1 above the line, less 0.25.
    EXPECT_NEAR(Sdf::Segment({0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.25f), 0.75f, 1e-6f);
    // Past the end the nearest point is the end itself, so the stroke has a round cap: 1 - 0.25
    // again.
    EXPECT_NEAR(Sdf::Segment({2.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.25f), 0.75f, 1e-6f);
    // Unlike the segment, the ring takes its full width. The point is 0.5 inside the circle of
    // radius 1, and half of 0.2 comes off that, leaving 0.4.
    EXPECT_NEAR(Sdf::Ring({0.0f, 0.5f}, {0.0f, 0.0f}, 1.0f, 0.2f), 0.4f, 1e-6f);
}

TEST(IconCanvas, EdgesBlendOverAPixelAndKeepTheShapeColour) {
    content::IconCanvas canvas(64, 64);
    // With 32 pixels to a unit the radius 0.52 ends about 16.6 pixels out, partway through a
    // pixel. A radius of 0.5 would end exactly on a pixel boundary and might leave no partly
    // covered pixel in the row to look at.
    canvas.Fill([](Vector2 p) { return Sdf::Circle(p, {0.0f, 0.0f}, 0.52f); }, content::Palette::kFireRed);
    EXPECT_FLOAT_EQ(canvas.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(0, 0).a, 0.0f);
    // Walking out along a row the coverage falls from full to none through partial values.
    bool partial = false;
    for (int x = 32; x < 64; ++x) {
        const engine::Color& pixel = canvas.At(x, 32);
        // Nearly clear and nearly solid pixels are left out; only the blend between them is of
        // interest. Its colour must be the pure fill colour, with the softness held in alpha
        // alone, or the edge would darken when drawn over something.
        if (pixel.a > 0.05f && pixel.a < 0.95f) {
            partial = true;
            EXPECT_FLOAT_EQ(pixel.r, content::Palette::kFireRed.r) << "no dark fringe at " << x;
        }
    }
    // The colour check above runs only on blended pixels, so a hard edge would pass it without
    // this line.
    EXPECT_TRUE(partial);
}

TEST(IconCanvas, OblongPicturesKeepShapesRound) {
    content::IconCanvas canvas(128, 32);
    // 128 / 32 = 4: the half height stays 1 and the half width grows with the aspect, so a unit is
    // 16 pixels along both axes.
    EXPECT_FLOAT_EQ(canvas.half().x, 4.0f);
    EXPECT_FLOAT_EQ(canvas.half().y, 1.0f);
    canvas.Fill([](Vector2 p) { return Sdf::Circle(p, {0.0f, 0.0f}, 0.5f); }, engine::Color::White());
    // Half a unit is 8 pixels either way from the centre.
    EXPECT_GT(canvas.At(64 + 6, 16).a, 0.9f);
    // 10 pixels out is beyond the 8 pixel radius; a circle stretched to the canvas would still
    // cover this pixel.
    EXPECT_LT(canvas.At(64 + 10, 16).a, 0.1f);
    EXPECT_GT(canvas.At(64, 16 + 6).a, 0.9f);
}

class IconSpritesTest : public testing_support::WorldTest {};

TEST_F(IconSpritesTest, EveryPictureIsRegisteredWithAShapeInsideClearCorners) {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Get();
    IconSprites::Register(library);
    const std::vector<std::string> names = IconSprites::Names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::shared_ptr<engine::Texture> texture = library.Find(name);
        ASSERT_NE(texture, nullptr) << name;
        ASSERT_TRUE(texture->hasPixels()) << name;
        EXPECT_GE(texture->height(), IconSprites::kButtonPixels) << name;
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f) << name;
        EXPECT_EQ(texture->GetPixel(texture->width() - 1, texture->height() - 1).a, 0.0f) << name;
        int solid = 0;
        for (const engine::Color& pixel : texture->pixels()) {
            solid += pixel.a > 0.99f ? 1 : 0;
        }
        // More than a fiftieth of the picture must be opaque, so a blank or barely drawn icon
        // fails. For 64 by 64 pixels that means at least 82 of 4096.
        EXPECT_GT(solid, static_cast<int>(texture->pixels().size()) / 50) << name;
    }
}

TEST_F(IconSpritesTest, IconsDrawInThePaletteColours) {
    IconSprites::Register(engine::SpriteLibrary::Get());
    // True if one opaque pixel matches the colour within 0.01 on each channel. Soft outer pixels
    // are skipped. The lookup result is used directly, so the name must already be registered.
    auto contains = [](const char* name, const engine::Color& wanted) {
        for (const engine::Color& pixel : engine::SpriteLibrary::Get().Find(name)->pixels()) {
            if (pixel.a > 0.99f && std::abs(pixel.r - wanted.r) < 0.01f &&
                std::abs(pixel.g - wanted.g) < 0.01f && std::abs(pixel.b - wanted.b) < 0.01f) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(contains(IconSprites::kTruck, content::Palette::kFireRed));
    EXPECT_TRUE(contains(IconSprites::kTruck, content::Palette::kNavy)) << "the shared outline";
    EXPECT_TRUE(contains(IconSprites::kFlashers, content::Palette::kLightBlue));
    EXPECT_TRUE(contains(IconSprites::kFlashers, content::Palette::kLightRed));
    // The counter-check: a comparison loose enough to accept any colour would fail here.
    EXPECT_FALSE(contains(IconSprites::kPause, content::Palette::kFireRed));
}

TEST(IconSprites, ButtonBackgroundMatchesTheButtonsProportions) {
    // The expected aspects are whole numbers near the button's own: 160 / 56 is about 2.86 and
    // gives 3, 340 / 70 is about 4.86 and gives 5. A button with no size yet gets the square
    // background.
    const struct {
        Vector2 size;
        float aspect;
    } cases[] = {{{70, 70}, 1.0f}, {{220, 110}, 2.0f}, {{160, 56}, 3.0f}, {{340, 70}, 5.0f}, {{0, 0}, 1.0f}};
    for (const auto& c : cases) {
        const engine::Sprite sprite = IconSprites::ButtonFor(c.size);
        // Stops the test before the division below could run with a zero height.
        ASSERT_GT(sprite.size.y, 0.0f) << sprite.name;
        EXPECT_FLOAT_EQ(sprite.size.x / sprite.size.y, c.aspect) << c.size.x << "x" << c.size.y;
    }
}

} // namespace
