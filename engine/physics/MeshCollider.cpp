/*
 * Stores a triangle mesh after filtering out index triples that point outside the vertex list,
 * then lends it to physics by pointer.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // Rounds down to whole triangles: 8 indices give 6 here and leave 2 loose ones.
    const std::size_t complete = indices.size() - indices.size() % 3;
    std::vector<int> kept;
    kept.reserve(complete);
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < complete; i += 3) {
        const bool valid = [&] {
            for (std::size_t k = i; k < i + 3; ++k) {
                if (indices[k] < 0 || static_cast<std::size_t>(indices[k]) >= vertices.size()) {
                    return false;
                }
            }
            return true;
        }();
        if (valid) {
            kept.insert(kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                        indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        } else {
            ++dropped;
        }
    }
    if (dropped > 0 || complete != indices.size()) {
        Log::Warning("MeshCollider on '{}': dropped {} triangles with bad indices and {} loose indices",
                     name(), dropped, indices.size() - complete);
    }
    // The vertices move only now because the index check above reads their count. The change is
    // signalled last, when both lists already match.
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    GeometryChanged();
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Mesh;
    // These point at the members, so the shape is usable only while this collider lives, and a
    // later SetMesh changes what it shows.
    shape.vertices = &vertices_;
    shape.indices = &indices_;
    return shape;
}

} // namespace engine
