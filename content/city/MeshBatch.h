#pragma once

#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

namespace content {

/// Many small shapes drawn as one mesh: each shape is turned, moved and coloured into it (the colour
/// rides on the vertices), so a countryside of trees and fields costs a few draws, not one per tree.
class MeshBatch {
public:
    /// Adds `shape` scaled by `scale`, turned `yaw` degrees about the vertical axis (+z turns toward +x)
    /// and moved to `position`, in `colour`.
    void Add(const engine::Mesh& shape, const engine::Vector3& position, float yaw,
             const engine::Color& colour, float scale = 1.0f);
    /// Nothing was added.
    bool empty() const { return vertices_.empty(); }
    /// A new mesh holding everything added so far.
    std::shared_ptr<engine::Mesh> Finish(const std::string& name) const;

private:
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Color> colors_;
    std::vector<int> triangles_;
};

} // namespace content
