#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FontAtlas;

/// Places the glyphs of a text in a rectangle: lines break at '\n' and, when a word would cross the
/// right edge, before that word; the block sits in the rectangle as the alignment says.
class TextLayout {
public:
    /// One glyph's quad in the rectangle's units (y up) and its corners in the atlas.
    struct Quad {
        Vector2 bottomLeft{0.0f};
        Vector2 topRight{0.0f};
        Vector2 uvBottomLeft{0.0f};
        Vector2 uvTopRight{0.0f};
    };

    /// Quads for `text` (UTF-8) set `fontSize` units tall (ascent to descent) in `area`, drawn from
    /// `atlas` (which `font` made).
    static std::vector<Quad> Layout(const Font& font, const FontAtlas& atlas, std::string_view text,
                                    float fontSize, const Rect& area, TextLabel::Alignment alignment);
    /// Code points of UTF-8 text; malformed bytes read as '?'.
    static std::u32string Decode(std::string_view text);
};

} // namespace engine
