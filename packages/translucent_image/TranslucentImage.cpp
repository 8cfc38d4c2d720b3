#include "packages/translucent_image/TranslucentImage.h"

namespace translucent {

TranslucentImage::TranslucentImage() {
    // Frosted glass: a faint milk over a view that has lost some of its colour.
    tintStrength = 0.35f;
    saturation = 0.6f;
    color = engine::Color::Clear();
    raycastTarget = false;
}

} // namespace translucent
