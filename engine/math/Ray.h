#pragma once

#include "engine/math/Types.h"

#include <glm/geometric.hpp>

namespace engine {

/// A half-line from `origin` along `direction` (kept unit length; zero when built from zero).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_),
          direction(glm::dot(direction_, direction_) > 0.0f ? glm::normalize(direction_) : Vector3(0.0f)) {}

    /// The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
