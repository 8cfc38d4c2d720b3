/*
 * Packs engine meshes into OpenGL buffers and answers which index range to draw for a sub-mesh.
 * Get leads: it finds the entry by mesh address, confirms through the weak pointer that it still
 * describes the same mesh, and runs Upload when the entry is new or its revision is out of date.
 * Upload leaves one part per sub-mesh in the entry, which Get then picks from. Sweep and the
 * destructor hand the GL names back through Free, so they need the GL context current just as
 * Upload does.
 */
#include "engine/render/gl/MeshCache.h"

#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine::gl {
namespace {

// Interleaved vertex of 12 floats, 48 bytes, with the fields at byte offsets 0, 12, 24 and 32.
// Upload passes these offsets to GL, so a new or moved field needs its attribute pointer changed
// too.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

} // namespace

// Entries hold plain GL names, which the map's own destruction would not release.
MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) {
        Free(entry);
    }
}

// Zeroing the names marks the entry as having no GL objects, which Upload tests for. GL ignores
// deletion of name 0, so a second call does nothing.
void MeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = 0;
}

// Rebuilds everything from the mesh, for a first upload and a changed mesh alike. On a repeat the
// GL names stay the same and their contents are replaced.
void MeshCache::Upload(Entry& entry, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const std::size_t count = positions.size();
    std::vector<PackedVertex> packed(count);
    for (std::size_t i = 0; i < count; ++i) {
        PackedVertex& v = packed[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        // Optional attributes may be shorter than the vertex list: with 100 vertices and 60
        // normals, the last 40 point up. Missing colours become white, which leaves the shader's
        // colour product unchanged.
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const Color color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        v.color[0] = color.r;
        v.color[1] = color.g;
        v.color[2] = color.b;
        v.color[3] = color.a;
    }
    // Indexes outside the vertex list would read past the buffer; such triangles are dropped.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    std::vector<std::pair<int, int>> ranges;
    // Appends one sub-mesh's triangles and notes where they landed in the packed list, which may
    // differ from the source position. If the first sub-mesh has 6 indices and one bad triangle,
    // its range is (0, 3) and the next one starts at 3, not 6.
    auto pack = [&](int start, int length) {
        const int first = static_cast<int>(indices.size());
        const int end = std::min(start + length, static_cast<int>(mesh.triangles.size()));
        // A trailing incomplete triangle is left out: with start 0 and end 8, t takes 0 and 3, and
        // stops at 6 because 6 + 2 is not below 8.
        for (int t = std::max(start, 0); t + 2 < end; t += 3) {
            const int a = mesh.triangles[static_cast<std::size_t>(t)];
            const int b = mesh.triangles[static_cast<std::size_t>(t + 1)];
            const int c = mesh.triangles[static_cast<std::size_t>(t + 2)];
            const int n = static_cast<int>(count);
            if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n) {
                indices.insert(indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                               static_cast<std::uint32_t>(c)});
            }
        }
        // Recorded even when no triangle survived, so that a part's position stays equal to its
        // sub-mesh number.
        ranges.emplace_back(first, static_cast<int>(indices.size()) - first);
    };
    // A mesh without sub-meshes is drawn whole as sub-mesh 0.
    if (mesh.subMeshes.empty()) {
        pack(0, static_cast<int>(mesh.triangles.size()));
    } else {
        for (const Mesh::SubMesh& sub : mesh.subMeshes) {
            pack(sub.indexStart, sub.indexCount);
        }
    }

    if (!entry.vertexArray) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    // The vertex array is bound first because it remembers the index buffer binding, and each
    // attribute pointer captures the vertex buffer bound at that moment.
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);

    entry.parts.clear();
    for (const auto& [first, length] : ranges) {
        entry.parts.push_back({entry.vertexArray, first, length});
    }
    entry.revision = mesh.revision();
}

// The mesh must not be null, since Upload reads through it. The part is returned by value, so
// later changes to the map do not touch it.
MeshCache::Part MeshCache::Get(const std::shared_ptr<Mesh>& mesh, int subMesh) {
    auto found = entries_.find(mesh.get());
    // The key is a bare address, which a new mesh can inherit from a destroyed one, perhaps with
    // an equal revision. An expired weak pointer locks to null and so differs from the mesh passed
    // in.
    if (found != entries_.end() && found->second.mesh.lock() != mesh) {
        // Same address, different mesh: the old one is gone.
        Free(found->second);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        found = entries_.emplace(mesh.get(), Entry{}).first;
        // Held weakly so that the cache does not keep the mesh alive; otherwise Sweep would never
        // find it expired.
        found->second.mesh = mesh;
        Upload(found->second, *mesh);
    } else if (found->second.revision != mesh->revision()) {
        Upload(found->second, *mesh);
    }
    const auto& parts = found->second.parts;
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= parts.size()) {
        return {};
    }
    return parts[static_cast<std::size_t>(subMesh)];
}

// Erasing returns the following iterator, so the loop steps forward itself only past entries it
// keeps. Parts obtained earlier for a swept mesh name deleted arrays and must not be drawn.
void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gl
