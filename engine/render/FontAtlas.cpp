/*
 * Keeps a finished bitmap with its glyph table and metrics, and looks glyphs up by code point.
 */
#include "engine/render/FontAtlas.h"

namespace engine {

FontAtlas::FontAtlas(float pixelHeight, int width, int height, std::vector<unsigned char> pixels,
                     std::array<Glyph, kGlyphCount> glyphs, float ascent, float descent, float lineGap)
    : pixelHeight_(pixelHeight), width_(width), height_(height), pixels_(std::move(pixels)), glyphs_(glyphs),
      ascent_(ascent), descent_(descent), lineGap_(lineGap) {}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
    // The range test must come first, as the code point indexes the table. 130 is in range but not
    // baked, so it gives '?'.
    if (codepoint < static_cast<char32_t>(kGlyphCount) && glyphs_[codepoint].present) {
        return glyphs_[codepoint];
    }
    return glyphs_[static_cast<std::size_t>('?')];
}

} // namespace engine
