#pragma once

#include "engine/physics/detail/ShapeMath.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::detail {

/// A Bullet shape built from a placed shape's dimensions (the frame goes on the object or compound
/// child), with the mesh arrays a triangle mesh reads from.
class BulletShape {
public:
    /// Builds the shape; returns null (and keeps nothing) for an invalid placed shape.
    static std::unique_ptr<BulletShape> Build(const PlacedShape& placed);

    BulletShape() = default;
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape& shape() { return *shape_; }

private:
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::vector<btScalar> meshPoints_;
    std::vector<int> meshIndices_;
};

} // namespace engine::detail
