#pragma once

namespace engine {

/// What the renderer did in its last frame, for benchmarks and tests.
struct RenderStats {
    /// Pixels of the off-screen target the 3D scene was drawn into.
    int sceneWidth = 0;
    int sceneHeight = 0;
    /// Mesh sub-meshes drawn in the colour pass (shadow casters not counted).
    int meshesDrawn = 0;
    /// Mesh sub-meshes left out because they lay outside the view.
    int meshesCulled = 0;
    int shadowCasters = 0;
    /// Billboards drawn: flames, smoke, steam and particle-system particles.
    int particlesDrawn = 0;
    int linesDrawn = 0;
    /// UI triangles drawn on top of the scene.
    int uiTriangles = 0;
};

} // namespace engine
