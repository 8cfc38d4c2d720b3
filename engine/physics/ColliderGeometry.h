#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace engine {

/// A collider's shape in its object's local space, before the object's scale is applied.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    /// Offset of the shape from the object's origin (unused by meshes).
    Vector3 center{0.0f};
    /// Box: full edge lengths.
    Vector3 size{1.0f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: length from end to end, caps included.
    float height = 2.0f;
    /// Capsule axis: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    /// The shape keeps the world's axes whatever the object's rotation (character capsules stay upright).
    bool upright = false;
    /// Mesh: points and triangles (three indices each); owned by the collider.
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;
};

} // namespace engine
