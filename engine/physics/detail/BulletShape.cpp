/*
 * Turns a placed shape's dimensions, with scale already applied, into the matching Bullet shape.
 * Boxes, spheres and capsules need just their numbers. A mesh shape reads through arrays owned by
 * the same BulletShape, so those are filled before Bullet receives pointers to them.
 */
#include "engine/physics/detail/BulletShape.h"

#include "engine/physics/detail/BulletMath.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Bullet keeps a box's margin inside its extents; a margin thicker than the box would invert it.
constexpr float kDefaultMargin = 0.04f;

} // namespace

std::unique_ptr<BulletShape> BulletShape::Build(const PlacedShape& placed) {
    if (!placed.valid) {
        return nullptr;
    }
    auto built = std::make_unique<BulletShape>();
    switch (placed.kind) {
    case ColliderGeometry::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(ToBullet(placed.halfExtents));
        const float smallest = std::min({placed.halfExtents.x, placed.halfExtents.y, placed.halfExtents.z});
        // With a smallest half extent of 0.05 the margin becomes 0.025 instead of 0.04, which
        // leaves half of the thinnest side as core.
        box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
        built->shape_ = std::move(box);
        break;
    }
    case ColliderGeometry::Kind::Sphere:
        built->shape_ = std::make_unique<btSphereShape>(placed.radius);
        break;
    case ColliderGeometry::Kind::Capsule: {
        const float segment = placed.halfSegment * 2.0f;
        // PlaceShape gives a zero segment when the height is no more than twice the radius, and
        // such a capsule is just a sphere.
        if (segment <= 1e-6f) {
            built->shape_ = std::make_unique<btSphereShape>(placed.radius);
        } else if (placed.axis == 0) {
            built->shape_ = std::make_unique<btCapsuleShapeX>(placed.radius, segment);
        } else if (placed.axis == 2) {
            built->shape_ = std::make_unique<btCapsuleShapeZ>(placed.radius, segment);
        } else {
            built->shape_ = std::make_unique<btCapsuleShape>(placed.radius, segment);
        }
        break;
    }
    case ColliderGeometry::Kind::Mesh: {
        built->meshPoints_.reserve(placed.points.size() * 3);
        for (const Vector3& point : placed.points) {
            built->meshPoints_.insert(built->meshPoints_.end(), {point.x, point.y, point.z});
        }
        built->meshIndices_ = *placed.indices;
        // Bullet keeps these raw pointers and does not copy the data, so neither vector may be
        // resized while the shape is in use. Six indices count as two triangles, and both strides
        // are three tightly packed elements.
        built->meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(built->meshIndices_.size() / 3), built->meshIndices_.data(),
            3 * int(sizeof(int)), static_cast<int>(placed.points.size()), built->meshPoints_.data(),
            3 * int(sizeof(btScalar)));
        built->shape_ = std::make_unique<btBvhTriangleMeshShape>(built->meshInterface_.get(), true);
        break;
    }
    }
    return built;
}

} // namespace engine::detail
