#pragma once

#include "engine/render/Billboard.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/BillboardPass.h"
#include "engine/render/gl/BlurPass.h"
#include "engine/render/gl/LinePass.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneLighting.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiPass.h"

#include <vector>

namespace engine {
class RenderSettings;
}

namespace engine::gl {

/// Everything one frame needs drawn, already gathered.
struct FrameContent {
    const RenderScene* scene = nullptr;
    const std::vector<Billboard>* billboards = nullptr;
    const UiDrawList* worldUi = nullptr;
    const UiDrawList* screenUi = nullptr;
    bool backdrop = false;
    /// Game seconds, for moving patterns.
    float time = 0.0f;
};

/// Draws a frame with the GL context current: the sun's shadow map, the 3D scene into an off-screen
/// picture at the quality's resolution scale (opaque meshes, blended meshes, lines, particles,
/// world-space UI), that picture scaled onto the window, then the screen-space UI at full resolution.
/// Owns every GPU resource; destroy it while the context is still current.
class FrameRenderer {
public:
    FrameRenderer();

    /// Draws into the window's back buffer of `width` x `height` pixels.
    RenderStats Render(const FrameContent& content, const RenderQuality& quality,
                       const RenderSettings& settings, int width, int height);

private:
    SceneLighting Lighting(const RenderScene& scene, const RenderSettings& settings, float time) const;
    /// Draws the sun's shadow map; returns the casters drawn and fills the matrices in `lighting`.
    int DrawSunShadow(const RenderScene& scene, const RenderQuality& quality, SceneLighting& lighting);

    MeshCache meshes_;
    TextureCache textures_;
    RenderTarget target_{true};
    ShadowMap shadow_;
    MeshPass meshPass_;
    BillboardPass billboardPass_;
    LinePass linePass_;
    UiPass uiPass_;
    BlurPass blurPass_;
    long long frames_ = 0;
};

} // namespace engine::gl
