/*
 * Gathers copies of many shapes into shared vertex arrays, then hands them out as one coloured
 * mesh.
 */
#include "content/city/MeshBatch.h"

#include "engine/render/Mesh.h"

#include <cmath>

namespace content {

void MeshBatch::Add(const engine::Mesh& shape, const engine::Vector3& position, float yaw,
                    const engine::Color& colour, float scale) {
    const float radians = yaw * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const auto turn = [c, s](const engine::Vector3& v) {
        // At yaw 90, c is 0 and s is 1, so (0, 0, 1) becomes (1, 0, 0).
        return engine::Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
    };
    // Taken before the shape's vertices go in: with 24 already stored, its index 0 becomes 24.
    const int first = static_cast<int>(vertices_.size());
    const auto& vertices = shape.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices_.push_back(turn(vertices[i] * scale) + position);
        // A shape short of normals gets straight-up ones, which keeps the arrays the same length.
        normals_.push_back(i < shape.normals.size() ? turn(shape.normals[i])
                                                    : engine::Vector3(0.0f, 1.0f, 0.0f));
        colors_.push_back(colour);
    }
    for (const int index : shape.triangles) {
        triangles_.push_back(first + index);
    }
}

std::shared_ptr<engine::Mesh> MeshBatch::Finish(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(vertices_);
    mesh->normals = normals_;
    mesh->colors = colors_;
    mesh->triangles = triangles_;
    return mesh;
}

} // namespace content
