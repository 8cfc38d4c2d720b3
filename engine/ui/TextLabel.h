#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

/// A line or block of text drawn in the widget's rectangle, in the graphic's colour.
class TextLabel : public Graphic {
public:
    /// Where the text sits in the rectangle.
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    /// Glyph height in canvas units.
    float fontSize = 36.0f;
    Alignment alignment = Alignment::TopLeft;
};

} // namespace engine
