#pragma once

#include "engine/render/Billboard.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/Program.h"

#include <vector>

namespace engine::gl {

/// Draws particles as camera-facing quads, farthest first, with premultiplied blending: a billboard's
/// `additive` share adds light without covering what lies behind.
class BillboardPass {
public:
    BillboardPass();
    ~BillboardPass();
    BillboardPass(const BillboardPass&) = delete;
    BillboardPass& operator=(const BillboardPass&) = delete;

    /// Returns how many were drawn. `viewportHeight` is in pixels: streaks are never drawn thinner than
    /// a few of them, so a jet still reads from far away.
    int Draw(const std::vector<Billboard>& billboards, const RenderScene::CameraView& camera,
             const Vector4& fog, int viewportHeight);

private:
    struct Instance {
        float centerSize[4];
        float color[4];
        float turnAddSprite[3];
        float axis[3];
    };

    Program program_;
    unsigned vertexArray_ = 0;
    unsigned cornerBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned sprites_ = 0;
    std::vector<Instance> instances_;
    std::vector<std::pair<float, std::size_t>> order_;
};

} // namespace engine::gl
