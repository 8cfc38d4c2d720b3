#pragma once

#include "engine/math/Types.h"

#include <array>
#include <vector>

namespace engine {

/// One font rasterised at one pixel height: a coverage bitmap (one byte a texel, top row first) and
/// where each glyph sits in it. Holds the Latin-1 range; other characters draw as '?'.
class FontAtlas {
public:
    struct Glyph {
        /// Texture coordinates of the glyph's bottom-left and top-right corners.
        Vector2 uvBottomLeft{0.0f};
        Vector2 uvTopRight{0.0f};
        /// Corners relative to the pen on the baseline, in atlas pixels, y up.
        Vector2 bottomLeft{0.0f};
        Vector2 topRight{0.0f};
        /// Pen movement to the next glyph, atlas pixels.
        float advance = 0.0f;
        bool present = false;
    };

    static constexpr int kGlyphCount = 256;

    FontAtlas(float pixelHeight, int width, int height, std::vector<unsigned char> pixels,
              std::array<Glyph, kGlyphCount> glyphs, float ascent, float descent, float lineGap);

    /// The height (ascent to descent) glyphs were rasterised at.
    float pixelHeight() const { return pixelHeight_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    /// Metrics at the atlas's pixel height; descent is negative.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    /// The glyph drawn for `codepoint` ('?' for characters the atlas lacks).
    const Glyph& Find(char32_t codepoint) const;

private:
    float pixelHeight_;
    int width_;
    int height_;
    std::vector<unsigned char> pixels_;
    std::array<Glyph, kGlyphCount> glyphs_;
    float ascent_;
    float descent_;
    float lineGap_;
};

} // namespace engine
