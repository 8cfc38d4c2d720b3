/*
 * Uses the box the mesh reports, with no pose taken into account.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/Mesh.h"

namespace engine {

Bounds SkinnedMeshRenderer::localBounds() const {
    return sharedMesh ? sharedMesh->bounds() : Bounds();
}

} // namespace engine
