#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Mesh;

/// Draws a character mesh that an animator deforms. The pose itself is the renderer's business; the
/// model here is the mesh and its materials.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;

    /// The bounds of `sharedMesh`; zero-sized without one.
    Bounds localBounds() const override;
};

} // namespace engine
