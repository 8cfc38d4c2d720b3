/*
 * Flattens the sources of a navigation mesh into one world-space triangle list. Collect resets the
 * members, turns the slope limit into a cosine and passes the sources in order to Add, which
 * appends to the shared arrays and grows the bounds. The first source that fails stops the run:
 * Add writes the reason and Collect puts the source's label in front. After a false return the
 * contents are incomplete and not fit for use.
 */
#include "engine/nav/NavMeshGeometry.h"

#include "engine/math/Mathf.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Label(const NavMeshSource& source, std::size_t index) {
    return source.name.empty() ? fmt::format("source {}", index)
                               : fmt::format("source {} '{}'", index, source.name);
}

} // namespace

bool NavMeshGeometry::Collect(const std::vector<NavMeshSource>& sources, float maxSlopeDegrees,
                              std::string& error) {
    vertices_.clear();
    triangles_.clear();
    obstacles_.clear();
    bounds_ = Bounds();
    hasWalkable_ = false;
    const float minWalkableNormalY = std::cos(maxSlopeDegrees * Mathf::Deg2Rad);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!Add(sources[i], minWalkableNormalY, error)) {
            error = Label(sources[i], i) + " " + error;
            return false;
        }
    }
    return true;
}

bool NavMeshGeometry::Add(const NavMeshSource& source, float minWalkableNormalY, std::string& error) {
    if (source.indices.size() % 3 != 0) {
        error = fmt::format("has {} indices, not a whole number of triangles", source.indices.size());
        return false;
    }
    // vertices_ holds three floats per vertex, so 24 floats already stored give a base of 8, and
    // local index 2 becomes vertex 10.
    const std::size_t base = vertices_.size() / 3;
    Vector3 low(Mathf::Infinity);
    Vector3 high(-Mathf::Infinity);
    std::vector<Vector3> world;
    world.reserve(source.vertices.size());
    for (const Vector3& local : source.vertices) {
        const Vector3 v(source.transform * Vector4(local, 1.0f));
        if (!Finite(v)) {
            error = "has a vertex that is not a finite number";
            return false;
        }
        world.push_back(v);
    }
    const bool obstacle = source.kind == NavMeshSourceKind::Obstacle;
    const int obstacleIndex = obstacle ? static_cast<int>(obstacles_.size()) : -1;
    const std::size_t firstTriangle = triangles_.size();
    for (std::size_t t = 0; t < source.indices.size(); t += 3) {
        const std::uint32_t ia = source.indices[t], ib = source.indices[t + 1], ic = source.indices[t + 2];
        if (ia >= world.size() || ib >= world.size() || ic >= world.size()) {
            error = fmt::format("has index {} beyond its {} vertices", std::max({ia, ib, ic}), world.size());
            return false;
        }
        const Vector3 &a = world[ia], &b = world[ib], &c = world[ic];
        const Vector3 normal = glm::cross(b - a, c - a);
        const float area2 = glm::length(normal);
        // The cross product's length is twice the area. Negating the test also drops a NaN length,
        // which a plain "too small" comparison would let through.
        if (!(area2 > 1e-6f)) {
            continue;
        }
        Triangle tri;
        tri.a = static_cast<int>(base + ia);
        tri.b = static_cast<int>(base + ib);
        tri.c = static_cast<int>(base + ic);
        // The absolute value lets a face pass whichever way it is wound. A 30 degree ramp gives
        // 0.866 and passes a 45 degree limit of 0.707.
        tri.walkable = !obstacle && std::abs(normal.y) / area2 >= minWalkableNormalY;
        tri.obstacle = obstacleIndex;
        tri.min = glm::min(glm::min(Vector2(a.x, a.z), Vector2(b.x, b.z)), Vector2(c.x, c.z));
        tri.max = glm::max(glm::max(Vector2(a.x, a.z), Vector2(b.x, b.z)), Vector2(c.x, c.z));
        triangles_.push_back(tri);
        low = glm::min(glm::min(low, a), glm::min(b, c));
        high = glm::max(glm::max(high, a), glm::max(b, c));
        hasWalkable_ = hasWalkable_ || tri.walkable;
    }
    for (const Vector3& v : world) {
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    // With no triangle kept, no Obstacle is stored, so the next obstacle source takes the same
    // index and the numbering has no gaps.
    if (triangles_.size() == firstTriangle) {
        return true;
    }
    if (obstacle) {
        obstacles_.push_back({low.y, high.y});
    }
    // No earlier source kept a triangle, so the box is set outright; growing the default one could
    // leave its own extent inside.
    if (firstTriangle == 0) {
        bounds_.SetMinMax(low, high);
    } else {
        bounds_.Encapsulate(low);
        bounds_.Encapsulate(high);
    }
    return true;
}

} // namespace engine
