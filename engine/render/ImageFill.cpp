/*
 * Builds the triangles for the visible part of a partly filled image. Straight fills return one
 * quad cut from the rectangle. Radial fills pick a pivot and a start angle from the origin, let
 * Sector fan triangles out to the edges of a unit square, and then stretch the points onto the
 * real rectangle. Angles are in degrees, counter-clockwise from +X, with y up.
 */
#include "engine/render/ImageFill.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Two triangles sharing the diagonal from low to high.
std::vector<Vector2> Quad(Vector2 low, Vector2 high) {
    return {low, {low.x, high.y}, high, low, high, {high.x, low.y}};
}

/// Where a ray from `pivot` at `degrees` leaves the rectangle.
Vector2 Exit(const Rect& area, Vector2 pivot, float degrees) {
    const Vector2 direction(std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad));
    float reach = 1e30f;
    auto consider = [&](float along, float from, float low, float high) {
        // A ray parallel to these two sides never meets them, and dividing by a tiny component
        // would blow up.
        if (std::abs(along) < 1e-6f) {
            return;
        }
        const float t = ((along > 0.0f ? high : low) - from) / along;
        // Drops a side the pivot itself lies on, so the other axis decides the exit.
        if (t > 1e-6f) {
            reach = std::min(reach, t);
        }
    };
    consider(direction.x, pivot.x, area.xMin(), area.xMax());
    consider(direction.y, pivot.y, area.yMin(), area.yMax());
    return reach < 1e29f ? pivot + direction * reach : pivot;
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

/// A sector of `sweep` degrees around `pivot`, starting at `start` and turning clockwise (angles
/// falling) or counter-clockwise.
std::vector<Vector2> Sector(const Rect& area, Vector2 pivot, float start, float sweep, bool clockwise) {
    const float sign = clockwise ? -1.0f : 1.0f;
    // The outline between two exits on the same edge is straight; only corners add points.
    std::vector<float> steps{0.0f, sweep};
    const std::array<Vector2, 4> corners{area.min(), Vector2(area.xMin(), area.yMax()), area.max(),
                                         Vector2(area.xMax(), area.yMin())};
    for (const Vector2& corner : corners) {
        const Vector2 offset = corner - pivot;
        // A corner at the pivot has no direction; this happens in quarter fills.
        if (glm::length(offset) < 1e-5f) {
            continue;
        }
        const float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // Degrees turned from the start in the fill's direction. Clockwise from 90, the corner at
        // 45 comes out as 45.
        const float along = Wrap360(sign * (angle - start));
        // Strict limits keep out corners that match the two ends already in the list.
        if (along > 0.0f && along < sweep) {
            steps.push_back(along);
        }
    }
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> triangles;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        triangles.push_back(pivot);
        triangles.push_back(Exit(area, pivot, start + sign * steps[i]));
        triangles.push_back(Exit(area, pivot, start + sign * steps[i + 1]));
    }
    return triangles;
}

} // namespace

std::vector<Vector2> ImageFill::Triangles(const Rect& area, Image::FillMethod method, int origin,
                                          bool clockwise, float amount) {
    const float fill = Mathf::Clamp01(amount);
    if (fill <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) {
        return {};
    }
    // Brings any origin into 0..3, negative ones included: 5 becomes 1 and -1 becomes 3.
    const int corner = ((origin % 4) + 4) % 4;
    if (method == Image::FillMethod::Horizontal) {
        const float width = area.width * fill;
        // Origin 1 fills from the right edge and the others from the left: at width 200 and amount
        // 0.25, a strip 50 wide.
        return corner == 1 ? Quad({area.xMax() - width, area.yMin()}, area.max())
                           : Quad(area.min(), {area.xMin() + width, area.yMax()});
    }
    if (method == Image::FillMethod::Vertical) {
        const float height = area.height * fill;
        return corner == 1 ? Quad({area.xMin(), area.yMax() - height}, area.max())
                           : Quad(area.min(), {area.xMax(), area.yMin() + height});
    }
    // Radial fills turn in the image's own 0..1 square, so a gauge shows its share of the area
    // whatever the rectangle's proportions.
    const Rect unit{0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<Vector2> triangles;
    switch (method) {
    case Image::FillMethod::Radial90: {
        const std::array<Vector2, 4> pivots{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
        constexpr std::array<float, 4> inward{45.0f, 315.0f, 225.0f, 135.0f};
        // The inward angle is the middle of the quarter, so the fill starts 45 degrees to one
        // side. From pivot (0, 0) clockwise it runs from 90 down to 0.
        const float start = inward[corner] + (clockwise ? 45.0f : -45.0f);
        triangles = Sector(unit, pivots[corner], start, 90.0f * fill, clockwise);
        break;
    }
    case Image::FillMethod::Radial180: {
        const std::array<Vector2, 4> pivots{Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(0.5f, 1),
                                            Vector2(1, 0.5f)};
        constexpr std::array<float, 4> inward{90.0f, 0.0f, 270.0f, 180.0f};
        // Same idea with a half turn: from the bottom middle, clockwise runs from 180 down to 0.
        const float start = inward[corner] + (clockwise ? 90.0f : -90.0f);
        triangles = Sector(unit, pivots[corner], start, 180.0f * fill, clockwise);
        break;
    }
    case Image::FillMethod::Radial360:
    case Image::FillMethod::Horizontal:
    case Image::FillMethod::Vertical: {
        // Origins start at the bottom, right, top and left. Origin 2 clockwise at 0.25 turns from
        // 90 to 0 and passes the corner at 45, giving two triangles.
        constexpr std::array<float, 4> starts{270.0f, 0.0f, 90.0f, 180.0f};
        triangles = Sector(unit, {0.5f, 0.5f}, starts[corner], 360.0f * fill, clockwise);
        break;
    }
    }
    for (Vector2& point : triangles) {
        point = area.min() + point * area.size();
    }
    return triangles;
}

} // namespace engine
