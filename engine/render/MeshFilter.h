#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

/// Names the mesh that the object's MeshRenderer draws. Like materials, `mesh()` gives this filter its
/// own copy ("<name> Instance") on first use so that editing vertices changes only this object.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    /// This filter's own mesh, copied from the shared one on first use; null when there is none.
    std::shared_ptr<Mesh> mesh();
    /// Uses `mesh` as this filter's own: later reads of mesh() return it uncopied.
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

} // namespace engine
