#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Triangle geometry in the mesh's own space. Shared by handle (std::shared_ptr): every mesh filter
/// holding it draws the same shape. Vertex attributes are parallel arrays; triangles index them three
/// at a time, optionally split into sub-meshes that use one material slot each.
class Mesh {
public:
    /// A run of `triangles` drawn with one material slot.
    struct SubMesh {
        int indexStart = 0;
        int indexCount = 0;
    };

    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    std::string name;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    /// Vertex indexes, three per triangle (a, b, c) with cross(b - a, c - a) pointing out of the front
    /// face: clockwise on screen for a camera in front of it.
    std::vector<int> triangles;
    /// Empty means one sub-mesh covering every triangle.
    std::vector<SubMesh> subMeshes;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// Replaces the vertex positions and recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }

    /// Box around the vertices in mesh space; zero-sized at the origin for an empty mesh.
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    /// Recomputes the bounds from the vertices (call after editing vertices in place).
    void RecalculateBounds();
    /// Smooth normals from the triangles, each vertex averaging the faces that use it.
    void RecalculateNormals();
    /// Counts each change of the geometry, so a renderer knows when to upload it again.
    unsigned revision() const { return revision_; }
    /// Marks the geometry changed after public arrays were edited.
    void MarkChanged() { ++revision_; }

    // Primitive shapes centred on the origin.
    /// A 1 m cube.
    static std::shared_ptr<Mesh> Box();
    /// A 10 x 10 m square in the XZ plane, facing +Y.
    static std::shared_ptr<Mesh> Plane();
    /// A 1 x 1 m square in the XY plane, facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad();
    /// A sphere of diameter 1 m.
    static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    /// A cylinder 2 m tall with radius 0.5 m, axis along Y.
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
    /// A capsule 2 m tall with radius 0.5 m, axis along Y.
    static std::shared_ptr<Mesh> Capsule(int segments = 24, int capRings = 8);
    /// A cone 1 m tall with base radius 0.5 m, base at y = -0.5, tip at y = +0.5.
    static std::shared_ptr<Mesh> Cone(int segments = 24);

private:
    std::vector<Vector3> vertices_;
    Bounds bounds_;
    unsigned revision_ = 0;
};

} // namespace engine
