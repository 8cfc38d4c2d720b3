/*
 * Works out how far a point lies from flat shapes and merges such distances with plain min and
 * max. The functions keep no state, so a caller evaluates several shapes at the same point and
 * folds the results through Union, Subtract and Intersect. StarCorners measures nothing itself: it
 * builds a corner list for Polygon.
 */
#include "content/art/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

using engine::Vector2;

float Sdf::Circle(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Sdf::Box(Vector2 p, Vector2 centre, Vector2 half, float corner) {
    // Measures from a box shrunk by `corner`, which the return line grows back. With half 4,
    // corner 1 and a point 5 to the right, q is (2, -3), so the result is 2 + 0 - 1 = 1.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(corner);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float Sdf::Segment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a, ba = b - a;
    // The floor keeps a zero-length segment from dividing by zero: `along` becomes 0 and the shape
    // is a circle round `a`.
    const float along = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * along) - radius;
}

float Sdf::Ring(Vector2 p, Vector2 centre, float radius, float width) {
    return std::abs(glm::length(p - centre) - radius) - 0.5f * width;
}

float Sdf::Polygon(Vector2 p, const std::vector<Vector2>& corners) {
    if (corners.size() < 3) {
        // Fewer than three corners enclose nothing, so the answer is far outside and a Union
        // ignores it.
        return 1e9f;
    }
    // Distances stay squared through the loop, so one square root at the end is enough.
    float nearest = glm::dot(p - corners[0], p - corners[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
        const Vector2 edge = corners[j] - corners[i];
        const Vector2 w = p - corners[i];
        const Vector2 off = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::dot(off, off));
        // Crossing-number test: each edge the horizontal ray through p crosses flips the side.
        const bool above = p.y >= corners[i].y, belowNext = p.y < corners[j].y;
        const bool turns = edge.x * w.y > edge.y * w.x;
        if ((above && belowNext && turns) || (!above && !belowNext && !turns)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(nearest);
}

std::vector<Vector2> Sdf::StarCorners(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up: i = 0 is a point at 90 degrees, i = 1 a notch at
        // 126.
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
    return corners;
}

float Sdf::Union(float a, float b) {
    return std::min(a, b);
}

float Sdf::Subtract(float a, float b) {
    return std::max(a, -b);
}

float Sdf::Intersect(float a, float b) {
    return std::max(a, b);
}

} // namespace content
