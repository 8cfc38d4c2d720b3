#pragma once

#include "engine/render/BackdropBlur.h"

namespace translucent {

/// A frosted-glass UI panel: the scene behind it softened, slightly greyed and tinted by the image's
/// colour, whose alpha sets how strongly it covers the view. Game code sets only the colour; a clear
/// colour hides the panel, a white one turns the view milky.
class TranslucentImage : public engine::BackdropBlur {
public:
    TranslucentImage();
};

} // namespace translucent
