#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshSource.h"

#include <string>
#include <vector>

namespace engine {

/// Build input flattened into world space: one vertex array and one triangle list for all sources,
/// each triangle tagged walkable or not and, for obstacles, with the height range its footprint blocks.
class NavMeshGeometry {
public:
    struct Triangle {
        int a = 0, b = 0, c = 0; ///< vertex numbers (not float offsets)
        bool walkable = false;
        int obstacle = -1; ///< index into obstacles(), or -1 for walkable sources
        Vector2 min{0.0f}; ///< x/z footprint
        Vector2 max{0.0f};
    };
    struct Obstacle {
        float bottom = 0.0f; ///< world y of the lowest vertex
        float top = 0.0f;    ///< world y of the highest vertex
    };

    /// Replaces the contents with `sources` in world space. Zero-area triangles are skipped. False
    /// with `error` naming the first source with broken indices or non-finite numbers.
    bool Collect(const std::vector<NavMeshSource>& sources, float maxSlopeDegrees, std::string& error);

    /// x, y, z per vertex.
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<Triangle>& triangles() const { return triangles_; }
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }
    /// Box around every kept triangle; meaningless when there are none.
    const Bounds& bounds() const { return bounds_; }
    bool hasWalkable() const { return hasWalkable_; }

private:
    bool Add(const NavMeshSource& source, float minWalkableNormalY, std::string& error);

    std::vector<float> vertices_;
    std::vector<Triangle> triangles_;
    std::vector<Obstacle> obstacles_;
    Bounds bounds_;
    bool hasWalkable_ = false;
};

} // namespace engine
