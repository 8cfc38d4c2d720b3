#pragma once

namespace engine {

/// What a graphics quality level changes in the renderer.
struct RenderQuality {
    /// Share of the window's pixels the 3D scene is drawn with before it is scaled up (0..1].
    float resolutionScale = 1.0f;
    bool shadows = true;
    /// Side of the sun's shadow map in texels.
    int shadowMapSize = 2048;
    /// Metres in front of the camera that receive sun shadows.
    float shadowDistance = 60.0f;
    /// Most particles (flames, smoke, steam, water) drawn in one frame.
    int particleBudget = 10000;

    /// The settings of `level` among `levelCount` levels, lowest quality first: the bottom third of
    /// the list is low, the top third high.
    static RenderQuality ForLevel(int level, int levelCount);
};

} // namespace engine
