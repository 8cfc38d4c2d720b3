#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/ColliderGeometry.h"

#include <vector>

namespace engine {
class Transform;
}

namespace engine::detail {

/// A collider's shape in world space: a rigid frame at the shape's centre (a mesh's frame is its
/// object's) with the scale folded into the dimensions.
struct PlacedShape {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    Vector3 origin{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.0f};
    float radius = 0.0f;
    /// Capsule: half the distance between the two cap centres.
    float halfSegment = 0.0f;
    int axis = 1;
    /// Mesh: scaled points in the frame, three indices per triangle.
    std::vector<Vector3> points;
    const std::vector<int>* indices = nullptr;
    /// False for degenerate sizes, empty meshes and non-finite poses.
    bool valid = false;
};

bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

PlacedShape PlaceShape(const ColliderGeometry& geometry, const Vector3& position, const Quaternion& rotation,
                       const Vector3& scale);
PlacedShape PlaceShape(const ColliderGeometry& geometry, const Transform& transform);

/// World box around the shape; a zero box at the origin when the shape is not valid.
Bounds ShapeBounds(const PlacedShape& shape);
/// The shape's point nearest to `point`; `point` itself inside solids. Meshes answer with their
/// nearest surface point. Invalid shapes answer with their origin.
Vector3 ClosestPointOnShape(const PlacedShape& shape, const Vector3& point);
/// Volume in m³ (0 for meshes), used to weigh a body's centre of mass.
float ShapeVolume(const PlacedShape& shape);

} // namespace engine::detail
