/*
 * Makes box and quad meshes from a size: corners are laid out around the local origin, and the
 * transform carries the rotation and position.
 */
#include "engine/nav/NavMeshSource.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Rotation applies first, about the shape's own centre; the other order would swing the shape
// around the world origin.
Matrix4 Pose(const Vector3& center, const Quaternion& rotation) {
    return glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(rotation);
}

} // namespace

NavMeshSource NavMeshSource::Box(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                                 NavMeshSourceKind kind) {
    const Vector3 h = size * 0.5f;
    NavMeshSource box;
    box.name = "box";
    box.kind = kind;
    box.transform = Pose(center, rotation);
    box.vertices = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                    {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Corners 4 to 7 lie above 0 to 3 in the same order, and the triangles are wound so that their
    // normals face outwards.
    box.indices = {0, 1, 2, 0, 2, 3,  // bottom
                   4, 6, 5, 4, 7, 6,  // top
                   0, 4, 5, 0, 5, 1,  // back
                   3, 2, 6, 3, 6, 7,  // front
                   0, 3, 7, 0, 7, 4,  // left
                   1, 5, 6, 1, 6, 2}; // right
    return box;
}

NavMeshSource NavMeshSource::Quad(const Vector3& center, const Vector2& size, const Quaternion& rotation,
                                  NavMeshSourceKind kind) {
    const Vector2 h = size * 0.5f;
    NavMeshSource quad;
    quad.name = "quad";
    quad.kind = kind;
    quad.transform = Pose(center, rotation);
    // The second size component runs along z, so h.y is used there.
    quad.vertices = {{-h.x, 0.0f, -h.y}, {h.x, 0.0f, -h.y}, {h.x, 0.0f, h.y}, {-h.x, 0.0f, h.y}};
    quad.indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

} // namespace engine
