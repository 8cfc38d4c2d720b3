/*
 * Takes six inward-facing planes from a matrix and tests boxes against them.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    const Vector4 last(m[0][3], m[1][3], m[2][3], m[3][3]);
    for (int i = 0; i < 3; ++i) {
        const Vector4 row(m[0][i], m[1][i], m[2][i], m[3][i]);
        // Inside means -w <= x <= w, so w + x and w - x must both be non-negative.
        planes_[static_cast<std::size_t>(2 * i)] = last + row;
        planes_[static_cast<std::size_t>(2 * i + 1)] = last - row;
    }
}

bool Frustum::Sees(const Bounds& bounds) const {
    for (const Vector4& plane : planes_) {
        const Vector3 normal(plane);
        // The box's half-size along the normal; planes need no normalising, as only the sum's sign
        // counts.
        const float reach = glm::dot(bounds.extents, glm::abs(normal));
        if (glm::dot(normal, bounds.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine
