#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the MeshFilter on the same object, one material slot per sub-mesh.
class MeshRenderer : public Renderer {
public:
    /// The bounds of the filter's mesh; zero-sized when there is no filter or mesh.
    Bounds localBounds() const override;
};

} // namespace engine
