#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

/// The part of a rectangle a filled image shows.
class ImageFill {
public:
    /// Triangles (three points each) covering the shown part of `area` for `amount` in 0..1, with
    /// the image's fill method, origin and direction (see Image). Empty at amount 0.
    static std::vector<Vector2> Triangles(const Rect& area, Image::FillMethod method, int origin,
                                          bool clockwise, float amount);
};

} // namespace engine
