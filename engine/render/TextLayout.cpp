/*
 * Turns UTF-8 text into positioned glyph quads. Layout decodes the text, splits it at newlines,
 * has Wrap break each paragraph into lines, then walks every line with a pen to emit quads.
 * Breaking and measuring work in atlas pixels, while the output is in the rectangle's units, with
 * `unit` converting between them. Measure and the pen loop have to add up advances and kerning
 * alike, or centred and right-aligned lines would sit off their place.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"
#include "engine/render/FontAtlas.h"

#include <algorithm>

namespace engine {
namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

/// Pen movement over text[begin, end) in atlas pixels.
float Measure(const Font& font, const FontAtlas& atlas, const std::u32string& text, std::size_t begin,
              std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += atlas.Find(text[i]).advance;
        // Kerning belongs to a pair, so the last glyph of the range adds none; a glyph outside the
        // range must not affect the width.
        if (i + 1 < end) {
            width += font.Kerning(text[i], text[i + 1], atlas.pixelHeight());
        }
    }
    return width;
}

/// Breaks one paragraph into lines no wider than `maxWidth` (atlas pixels) where words allow; the
/// spaces at a break belong to neither line.
void Wrap(const Font& font, const FontAtlas& atlas, const std::u32string& text, std::size_t begin,
          std::size_t end, float maxWidth, std::vector<Line>& lines) {
    Line line{begin, begin, 0.0f};
    std::size_t at = begin;
    while (at < end) {
        std::size_t wordStart = at;
        while (wordStart < end && text[wordStart] == U' ') {
            ++wordStart;
        }
        // Only spaces are left. Leaving before line.end moves keeps trailing spaces out of the
        // width, so they don't shift right-aligned text.
        if (wordStart == end) {
            break;
        }
        std::size_t wordEnd = wordStart;
        while (wordEnd < end && text[wordEnd] != U' ') {
            ++wordEnd;
        }
        float width = Measure(font, atlas, text, line.begin, wordEnd);
        // A line takes at least one word, so a word wider than maxWidth stands alone and sticks
        // out. With 10-pixel glyphs and maxWidth 50, "aa bb cc" keeps "aa bb" (exactly 50) and
        // breaks before "cc", which would make 80.
        if (width > maxWidth && line.end > line.begin) {
            lines.push_back(line);
            line = {wordStart, wordStart, 0.0f};
            width = Measure(font, atlas, text, wordStart, wordEnd);
        }
        line.end = wordEnd;
        line.width = width;
        at = wordEnd;
    }
    // Pushed even when no word was found, so an empty paragraph still takes up a blank line.
    lines.push_back(line);
}

} // namespace

std::u32string TextLayout::Decode(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            extra = 3;
        } else {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The sequence must end inside the text, which keeps the loop below from reading past it.
        // For the bytes C3 A9 the lead gives 3, and (3 << 6) | 0x29 makes E9.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : U'?');
        // After a bad sequence only the lead byte is skipped, so the next byte gets its own
        // reading: C3 followed by 'A' yields "?A".
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<TextLayout::Quad> TextLayout::Layout(const Font& font, const FontAtlas& atlas,
                                                 std::string_view text, float fontSize, const Rect& area,
                                                 TextLabel::Alignment alignment) {
    std::vector<Quad> quads;
    if (text.empty() || fontSize <= 0.0f) {
        return quads;
    }
    const std::u32string codes = Decode(text);
    // Rectangle units per atlas pixel: fontSize 24 from an atlas 48 pixels high gives 0.5.
    const float unit = fontSize / atlas.pixelHeight();
    // A rectangle without width turns wrapping off, leaving only the newlines.
    const float maxWidth = area.width > 0.0f ? area.width / unit : 1e30f;
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    // Runs one step past the end to close the last paragraph. This also guarantees at least one
    // line, which the lines.size() - 1 below depends on.
    for (std::size_t i = 0; i <= codes.size(); ++i) {
        if (i == codes.size() || codes[i] == U'\n') {
            Wrap(font, atlas, codes, paragraph, i, maxWidth, lines);
            paragraph = i + 1;
        }
    }

    const float ascent = atlas.ascent() * unit;
    const float descent = atlas.descent() * unit;
    // Descent is negative below the baseline, hence the subtraction. With ascent 38, descent -10,
    // gap 4 and unit 0.5, a line is 26 high and three lines make a block of 2 * 26 + 24 = 76.
    const float lineHeight = (atlas.ascent() - atlas.descent() + atlas.lineGap()) * unit;
    const float block = static_cast<float>(lines.size() - 1) * lineHeight + (ascent - descent);
    using Align = TextLabel::Alignment;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float baseline = area.yMax() - ascent;
    // In each row the baseline is the top of the block less the ascent, as y points up.
    if (row == 1) {
        baseline = area.center().y + block * 0.5f - ascent;
    } else if (row == 2) {
        baseline = area.yMin() + block - ascent;
    }
    // Pins the enum to three rows of three, top left first, which the division and remainder above
    // rely on: 4 is row 1, column 1.
    static_assert(static_cast<int>(Align::Center) == 4 && static_cast<int>(Align::BottomRight) == 8);

    for (const Line& line : lines) {
        const float width = line.width * unit;
        float pen = area.xMin();
        if (column == 1) {
            pen = area.center().x - width * 0.5f;
        } else if (column == 2) {
            pen = area.xMax() - width;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& glyph = atlas.Find(codes[i]);
            // Glyphs without an area, such as a space, give no quad but still move the pen.
            if (glyph.topRight.x > glyph.bottomLeft.x && glyph.topRight.y > glyph.bottomLeft.y) {
                quads.push_back({{pen + glyph.bottomLeft.x * unit, baseline + glyph.bottomLeft.y * unit},
                                 {pen + glyph.topRight.x * unit, baseline + glyph.topRight.y * unit},
                                 glyph.uvBottomLeft,
                                 glyph.uvTopRight});
            }
            pen += glyph.advance * unit;
            if (i + 1 < line.end) {
                pen += font.Kerning(codes[i], codes[i + 1], atlas.pixelHeight()) * unit;
            }
        }
        baseline -= lineHeight;
    }
    return quads;
}

} // namespace engine
