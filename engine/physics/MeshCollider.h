#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// A fixed triangle mesh (level geometry, buildings). It stops bodies and answers queries from both
/// sides of each triangle but never adds mass: on a Rigidbody it only follows the body.
class MeshCollider final : public Collider {
public:
    /// Replaces the mesh: points in local units and three indices per triangle. Triangles with an
    /// index outside the point list are dropped with a log line; without any triangle the collider
    /// takes no part in physics.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    ColliderGeometry geometry() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
