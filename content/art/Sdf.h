#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace content {

/// Signed distances to flat shapes, negative inside, in the units of the point passed in. Icons are
/// drawn from these so their edges can be anti-aliased at any texture size.
struct Sdf {
    static float Circle(engine::Vector2 p, engine::Vector2 centre, float radius);
    /// A box of half extents `half` whose corners are rounded by `corner` (inside the half extents).
    static float Box(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 half, float corner = 0.0f);
    /// A stroke of half width `radius` from `a` to `b`, with round caps.
    static float Segment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, float radius);
    /// A circular band of the given `width` centred on the circle of `radius`.
    static float Ring(engine::Vector2 p, engine::Vector2 centre, float radius, float width);
    /// Any simple polygon, convex or not, corners in either winding order.
    static float Polygon(engine::Vector2 p, const std::vector<engine::Vector2>& corners);
    /// The outline of a five-pointed star, one point straight up; `inner` is the radius of its notches.
    static std::vector<engine::Vector2> StarCorners(engine::Vector2 centre, float outer, float inner);

    static float Union(float a, float b);
    /// `a` with `b` cut out of it.
    static float Subtract(float a, float b);
    static float Intersect(float a, float b);
};

} // namespace content
