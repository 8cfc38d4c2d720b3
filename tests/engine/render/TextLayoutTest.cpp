/*
 * Checks how text becomes glyph quads: one per visible character, wrapped to a width, aligned in a
 * rectangle and scaled with the font size, plus the decoding of UTF-8 beneath it. Tests in the
 * fixture lay text out with the default font and measure the quads with some tolerance, as exact
 * edges depend on the glyph shapes. The y axis points up, so the top of a rectangle has the larger
 * y.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

class TextLayoutTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which matters because Lay
    // dereferences the font.
    void SetUp() override { ASSERT_NE(font, nullptr) << "the UI font (fonts-dejavu-core) is missing"; }

    std::vector<TextLayout::Quad> Lay(const std::string& text, const Rect& area,
                                      TextLabel::Alignment alignment, float size = 20.0f) {
        return TextLayout::Layout(*font, font->AtlasFor(size), text, size, area, alignment);
    }
    /// Rows of glyphs: glyph centres more than half a 20-unit line apart start a new row.
    static int Lines(const std::vector<TextLayout::Quad>& quads) {
        std::vector<float> centres;
        for (const auto& quad : quads) {
            centres.push_back(0.5f * (quad.bottomLeft.y + quad.topRight.y));
        }
        // Sorting brings the glyphs of a row together. Centres at 70, 72 and 90 have gaps of 2 and
        // 18, which makes two rows. The limit of 10 suits the default size of 20, not larger text.
        std::sort(centres.begin(), centres.end());
        int lines = centres.empty() ? 0 : 1;
        for (std::size_t i = 1; i < centres.size(); ++i) {
            lines += centres[i] - centres[i - 1] > 10.0f ? 1 : 0;
        }
        return lines;
    }

    Font* font = Font::Default();
};

TEST_F(TextLayoutTest, OneQuadPerVisibleCharacter) {
    // Ten characters, less the space, which gets no quad.
    EXPECT_EQ(Lay("Fire 12/15", {0, 0, 1000, 100}, TextLabel::Alignment::TopLeft).size(), 9u);
}

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidth) {
    const Rect narrow{0, 0, 120, 400};
    const auto quads = Lay("Put out the burning house", narrow, TextLabel::Alignment::TopLeft);
    // The exact number of rows depends on the font's widths, so the test asks for two or more.
    EXPECT_GE(Lines(quads), 2);
    for (const auto& quad : quads) {
        EXPECT_LE(quad.topRight.x, narrow.xMax() + 1.0f);
    }
    // The rectangle is wide enough for all three words, so the breaks must come from the newlines.
    EXPECT_EQ(Lines(Lay("one\ntwo\nthree", {0, 0, 1000, 400}, TextLabel::Alignment::TopLeft)), 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const Rect area{0, 0, 400, 200};
    auto span = [](const std::vector<TextLayout::Quad>& quads) {
        // The limits start inside out, so the first quad replaces both.
        Vector2 low(1e9f), high(-1e9f);
        for (const auto& quad : quads) {
            low = glm::min(low, quad.bottomLeft);
            high = glm::max(high, quad.topRight);
        }
        return Rect::FromMinMax(low, high);
    };
    const Rect topLeft = span(Lay("Timer", area, TextLabel::Alignment::TopLeft, 36.0f));
    const Rect centre = span(Lay("Timer", area, TextLabel::Alignment::Center, 36.0f));
    const Rect bottomRight = span(Lay("Timer", area, TextLabel::Alignment::BottomRight, 36.0f));
    EXPECT_LT(topLeft.xMin(), 5.0f);
    // The vertical limits are wider than the horizontal ones because the letters do not fill the
    // full height of their line.
    EXPECT_GT(topLeft.yMax(), area.yMax() - 12.0f);
    EXPECT_NEAR(centre.center().x, area.center().x, 4.0f);
    EXPECT_NEAR(centre.center().y, area.center().y, 8.0f);
    EXPECT_GT(bottomRight.xMax(), area.xMax() - 5.0f);
    EXPECT_LT(bottomRight.yMin(), area.yMin() + 12.0f);
}

TEST_F(TextLayoutTest, GlyphsScaleWithTheFontSize) {
    auto height = [](const std::vector<TextLayout::Quad>& quads) {
        return quads.front().topRight.y - quads.front().bottomLeft.y;
    };
    const float small = height(Lay("H", {0, 0, 500, 500}, TextLabel::Alignment::TopLeft, 20.0f));
    const float large = height(Lay("H", {0, 0, 500, 500}, TextLabel::Alignment::TopLeft, 60.0f));
    // Going from size 20 to 60 should triple the height; the tolerance allows for glyph boxes that
    // do not scale exactly.
    EXPECT_NEAR(large / small, 3.0f, 0.2f);
}

TEST(TextLayoutDecode, ReadsUtf8AndMarksBrokenBytes) {
    EXPECT_EQ(TextLayout::Decode("A\xC3\xA9"), std::u32string(U"A\u00E9"));
    // The literal is split because a hex escape swallows all hex digits that follow, and b is one.
    // The byte FF cannot occur in UTF-8, so it becomes a question mark and decoding goes on with
    // the b.
    EXPECT_EQ(TextLayout::Decode("\xFF"
                                 "b"),
              std::u32string(U"?b"));
    // E2 announces three bytes but the text ends after two, and each of them is marked on its own.
    EXPECT_EQ(TextLayout::Decode("\xE2\x82"), std::u32string(U"??"));
}

} // namespace
