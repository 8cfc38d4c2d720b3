#pragma once

#include "engine/render/RenderScene.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/SceneLighting.h"

#include <memory>
#include <vector>

namespace engine::gl {

class MeshCache;
class TextureCache;

/// Draws mesh parts: their depth into the sun's shadow map, and their lit (or flat, or burning)
/// colour into the scene.
class MeshPass {
public:
    MeshPass();

    /// Depth of every caster inside the sun's view `lightMatrix`; returns how many were drawn.
    int DrawShadows(const std::vector<RenderScene::ShadowCaster>& casters, const Matrix4& lightMatrix,
                    MeshCache& meshes);
    /// Colour of `items` in order; blended items are mixed over what lies behind by their alpha and do
    /// not write depth. Returns how many parts were drawn.
    int Draw(const std::vector<RenderScene::DrawItem>& items, const SceneLighting& lighting, bool blended,
             MeshCache& meshes, TextureCache& textures);

private:
    struct Variant {
        std::unique_ptr<Program> program;
        int model = -1;
        int normalMatrix = -1;
        int mainColor = -1;
        int emission = -1;
        int smoothness = -1;
        int textureTransform = -1;
        int fireOrigin = -1;
        int fireColor = -1;
        int fireLevels = -1;
        int shadowStrength = -1;
        bool prepared = false;
    };

    static Variant Make(const char* name, const char* defines);
    void Prepare(Variant& variant, const SceneLighting& lighting) const;

    Variant lit_;
    Variant burnable_;
    Variant unlit_;
    Program shadow_;
    int shadowModel_ = -1;
    int shadowLight_ = -1;
};

} // namespace engine::gl
