/*
 * Works out collider shapes in world space and answers geometric questions about them without
 * Bullet. PlaceShape combines local geometry with a pose and scale into a PlacedShape, where sizes
 * are scaled but rotation is kept apart. ShapeBounds, ClosestPointOnShape and ShapeVolume then
 * work from that result alone. Its valid flag links them: degenerate or non-finite input clears
 * it, and the queries answer such shapes with a simple fallback before touching their dimensions.
 */
#include "engine/physics/detail/ShapeMath.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

Vector3 AxisVector(int axis) {
    Vector3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

float MaxOf(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

// Projects p onto the line and clamps to the ends: from (0,0,0) to (2,0,0), the point (3,1,0)
// gives t = 1.5, clamped to 1. A segment of no length, as in a capsule that is really a sphere,
// returns a and avoids dividing by zero.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= 0.0f) {
        return a;
    }
    const float t = Mathf::Clamp01(glm::dot(p - a, ab) / lengthSquared);
    return a + ab * t;
}

// Brings an outside point onto the sphere around core and returns one inside unchanged. With
// radius 1 a point 4 away has its offset scaled by 0.25. The early return also covers a point
// exactly on core, where the distance is zero.
Vector3 PushToRadius(const Vector3& core, const Vector3& point, float radius) {
    const Vector3 d = point - core;
    const float distance = glm::length(d);
    if (distance <= radius) {
        return point;
    }
    return core + d * (radius / distance);
}

// Nearest point of triangle abc to p, by the Voronoi regions of the triangle.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    // d1 to d6 measure p along ab and ac from each corner in turn. Corners are tested before the
    // edges that meet there, and the inside of the triangle is what remains.
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc, vb and va are proportional to the barycentric weights of c, b and a. One that is zero or
    // negative means p lies on or beyond the edge opposite that corner.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals the squared length of ab. For an edge of length 2 with p 0.5 along it, d1
        // is 1 and d3 is -3, which gives 1/4 of the edge.
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denominator = va + vb + vc;
    // The sum is the squared length of the cross product of ab and ac, so it vanishes for a
    // triangle without area, and a is returned instead of dividing.
    if (std::abs(denominator) < 1e-20f) {
        return a;
    }
    return a + ab * (vb / denominator) + ac * (vc / denominator);
}

} // namespace

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Validity is collected along the way and not returned early, so kind, rotation and origin are
// filled in even for an unusable shape, and the queries can fall back on that origin.
PlacedShape PlaceShape(const ColliderGeometry& geometry, const Vector3& position, const Quaternion& rotation,
                       const Vector3& scale) {
    PlacedShape shape;
    shape.kind = geometry.kind;
    // Sizes use the absolute scale while the centre offset keeps the sign. A scale of -2 on x
    // turns a box of size 1 into a half extent of 1, and a centre at x = 1 moves to -2.
    const Vector3 size = glm::abs(scale);
    // An upright shape ignores the object's rotation for its centre offset as well as for its
    // axes. The value used is the identity, with w first.
    const Quaternion turn = geometry.upright ? Quaternion(1, 0, 0, 0) : rotation;
    shape.rotation = turn;
    bool valid = IsFinite(position) && IsFinite(rotation) && IsFinite(size);
    switch (geometry.kind) {
    case ColliderGeometry::Kind::Box:
        shape.origin = position + turn * (geometry.center * scale);
        shape.halfExtents = geometry.size * size * 0.5f;
        valid = valid && IsFinite(shape.halfExtents) && shape.halfExtents.x > 0.0f &&
                shape.halfExtents.y > 0.0f && shape.halfExtents.z > 0.0f;
        break;
    case ColliderGeometry::Kind::Sphere:
        shape.origin = position + turn * (geometry.center * scale);
        // A sphere cannot stretch into an ellipsoid: radius 0.5 under a scale of (1, 3, 2) becomes
        // 1.5.
        shape.radius = geometry.radius * MaxOf(size);
        valid = valid && std::isfinite(shape.radius) && shape.radius > 0.0f;
        break;
    case ColliderGeometry::Kind::Capsule: {
        shape.origin = position + turn * (geometry.center * scale);
        const int axis = std::clamp(geometry.direction, 0, 2);
        shape.axis = axis;
        // The radius follows the larger of the two axes across the capsule, which for axis 1 are 2
        // and 0.
        shape.radius = geometry.radius * std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
        // The height includes both round ends: height 2 and radius 0.5 leave a half segment of
        // 0.5. A height below the diameter is clamped to 0, giving a sphere, which still counts as
        // valid.
        shape.halfSegment = std::max(0.0f, geometry.height * size[axis] * 0.5f - shape.radius);
        valid =
            valid && std::isfinite(shape.radius) && std::isfinite(shape.halfSegment) && shape.radius > 0.0f;
        break;
    }
    case ColliderGeometry::Kind::Mesh: {
        shape.origin = position;
        shape.indices = geometry.indices;
        const bool hasTriangles = geometry.vertices && geometry.indices && geometry.indices->size() >= 3;
        if (hasTriangles) {
            shape.points.reserve(geometry.vertices->size());
            for (const Vector3& vertex : *geometry.vertices) {
                // Scale is baked into the points, sign included, while position and rotation are
                // applied later. A mesh has no centre offset, so its origin is the object's
                // position.
                shape.points.push_back(vertex * scale);
                valid = valid && IsFinite(vertex);
            }
        }
        // A mesh flattened by a zero scale on one axis is rejected, as is one without a complete
        // triangle.
        valid = valid && hasTriangles && size.x > 0.0f && size.y > 0.0f && size.z > 0.0f;
        break;
    }
    }
    shape.valid = valid && IsFinite(shape.origin);
    return shape;
}

PlacedShape PlaceShape(const ColliderGeometry& geometry, const Transform& transform) {
    return PlaceShape(geometry, transform.position(), transform.rotation(), transform.lossyScale());
}

// Returns an axis-aligned world box. An invalid shape gives an empty box at its origin, or at the
// world origin if its own is not finite.
Bounds ShapeBounds(const PlacedShape& shape) {
    if (!shape.valid) {
        return Bounds(IsFinite(shape.origin) ? shape.origin : Vector3(0.0f), Vector3(0.0f));
    }
    Bounds bounds;
    switch (shape.kind) {
    case ColliderGeometry::Kind::Box: {
        const glm::mat3 r = glm::mat3_cast(shape.rotation);
        Vector3 extents(0.0f);
        for (int column = 0; column < 3; ++column) {
            // Adds up how far each rotated box axis reaches along the world axes. A cube with half
            // extents of 1 turned 45 degrees about z reaches 0.707 + 0.707, about 1.414, along x
            // and y.
            extents += glm::abs(r[column]) * shape.halfExtents[column];
        }
        bounds.center = shape.origin;
        bounds.extents = extents;
        break;
    }
    case ColliderGeometry::Kind::Sphere:
        bounds.center = shape.origin;
        bounds.extents = Vector3(shape.radius);
        break;
    case ColliderGeometry::Kind::Capsule: {
        const Vector3 tip = shape.rotation * (AxisVector(shape.axis) * shape.halfSegment);
        bounds.center = shape.origin;
        // The ends of the core segment lie at plus and minus tip, so the absolute value covers
        // both, and the radius adds the round caps.
        bounds.extents = glm::abs(tip) + Vector3(shape.radius);
        break;
    }
    case ColliderGeometry::Kind::Mesh: {
        Vector3 lo(std::numeric_limits<float>::max());
        // Starts at the negated maximum because numeric_limits<float>::min() is the smallest
        // positive value. Going through the indices keeps vertices that no triangle uses out of
        // the box.
        Vector3 hi(-std::numeric_limits<float>::max());
        for (int index : *shape.indices) {
            const Vector3 p = shape.origin + shape.rotation * shape.points[static_cast<std::size_t>(index)];
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds.SetMinMax(lo, hi);
        break;
    }
    }
    return bounds;
}

// For boxes, spheres and capsules a point inside comes back as it is, apart from rounding. A mesh
// is treated as a surface, so a point enclosed by it still moves to the nearest triangle.
Vector3 ClosestPointOnShape(const PlacedShape& shape, const Vector3& point) {
    if (!shape.valid || !IsFinite(point)) {
        return shape.origin;
    }
    const Quaternion inverse = glm::inverse(shape.rotation);
    switch (shape.kind) {
    case ColliderGeometry::Kind::Box: {
        const Vector3 local = inverse * (point - shape.origin);
        // Clamping works in the box's own frame: with half extents of 1 the local point (3, 0.5,
        // 0) becomes (1, 0.5, 0), which is then turned back into world space.
        return shape.origin + shape.rotation * glm::clamp(local, -shape.halfExtents, shape.halfExtents);
    }
    case ColliderGeometry::Kind::Sphere:
        return PushToRadius(shape.origin, point, shape.radius);
    case ColliderGeometry::Kind::Capsule: {
        const Vector3 tip = shape.rotation * (AxisVector(shape.axis) * shape.halfSegment);
        const Vector3 core = ClosestOnSegment(shape.origin - tip, shape.origin + tip, point);
        return PushToRadius(core, point, shape.radius);
    }
    case ColliderGeometry::Kind::Mesh: {
        const Vector3 local = inverse * (point - shape.origin);
        Vector3 best = local;
        float bestDistance = std::numeric_limits<float>::max();
        const auto& indices = *shape.indices;
        // Tests all triangles, so the cost grows with the mesh. The loop condition leaves out one
        // or two spare indices at the end.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 candidate =
                ClosestOnTriangle(local, shape.points[static_cast<std::size_t>(indices[i])],
                                  shape.points[static_cast<std::size_t>(indices[i + 1])],
                                  shape.points[static_cast<std::size_t>(indices[i + 2])]);
            const Vector3 d = candidate - local;
            // Squared distances rank the candidates just as well and save a square root.
            const float distance = glm::dot(d, d);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
        return shape.origin + shape.rotation * best;
    }
    }
    return point;
}

// Gives the volume in cubic world units. Meshes and invalid shapes give 0, so a caller that
// divides by the result has to allow for that.
float ShapeVolume(const PlacedShape& shape) {
    if (!shape.valid) {
        return 0.0f;
    }
    switch (shape.kind) {
    case ColliderGeometry::Kind::Box:
        return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
    case ColliderGeometry::Kind::Sphere:
        return 4.0f / 3.0f * Mathf::Pi * shape.radius * shape.radius * shape.radius;
    case ColliderGeometry::Kind::Capsule:
        // A cylinder plus the two caps, which together make one sphere: radius 1 and half segment
        // 1 give pi * (2 + 4/3), about 10.47.
        return Mathf::Pi * shape.radius * shape.radius *
               (2.0f * shape.halfSegment + 4.0f / 3.0f * shape.radius);
    case ColliderGeometry::Kind::Mesh:
        return 0.0f;
    }
    return 0.0f;
}

} // namespace engine::detail
