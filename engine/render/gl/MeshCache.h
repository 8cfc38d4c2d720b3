#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
}

namespace engine::gl {

/// Vertex arrays of the meshes drawn, uploaded on first use and again when a mesh's revision
/// changes; arrays of meshes nobody holds any more are freed by Sweep.
class MeshCache {
public:
    /// What a draw call needs for one sub-mesh.
    struct Part {
        unsigned vertexArray = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The arrays for `subMesh` of `mesh`; an empty part (nothing to draw) for an out-of-range one.
    Part Get(const std::shared_ptr<Mesh>& mesh, int subMesh);
    /// Frees the arrays of meshes that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        unsigned revision = 0;
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::vector<Part> parts;
    };

    void Upload(Entry& entry, const Mesh& mesh);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace engine::gl
