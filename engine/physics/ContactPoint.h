#pragma once

#include "engine/math/Types.h"

namespace engine {

class Collider;

/// One contact between two touching colliders, seen from the receiving side.
struct ContactPoint {
    /// World point midway between the two surfaces.
    Vector3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one.
    Vector3 normal{0.0f};
    /// Distance between the surfaces in metres; negative while they interpenetrate.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace engine
