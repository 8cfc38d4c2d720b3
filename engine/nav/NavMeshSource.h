#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What a piece of navigation geometry means to walkers.
enum class NavMeshSourceKind {
    Walkable, ///< surfaces no steeper than the agent's slope are walked on (floors, ramps, roofs)
    Obstacle, ///< nothing under its footprint is walkable, from its bottom to its top (buildings, walls)
};

/// A triangle mesh handed to NavMesh::Build: local vertices, index triples and the world transform
/// that places them. Winding does not matter.
struct NavMeshSource {
    std::string name;                   ///< shown in build errors
    std::vector<Vector3> vertices;      ///< local space
    std::vector<std::uint32_t> indices; ///< three per triangle, into `vertices`
    Matrix4 transform{1.0f};            ///< local to world
    NavMeshSourceKind kind = NavMeshSourceKind::Walkable;

    /// A closed box of full edge lengths `size` centred on `center`, turned by `rotation`.
    static NavMeshSource Box(const Vector3& center, const Vector3& size,
                             const Quaternion& rotation = {1, 0, 0, 0},
                             NavMeshSourceKind kind = NavMeshSourceKind::Obstacle);
    /// A flat rectangle of `size` (x by z) centred on `center`, level unless `rotation` tilts it.
    static NavMeshSource Quad(const Vector3& center, const Vector2& size,
                              const Quaternion& rotation = {1, 0, 0, 0},
                              NavMeshSourceKind kind = NavMeshSourceKind::Walkable);
};

} // namespace engine
