#pragma once

#include "engine/render/RenderScene.h"
#include "engine/render/gl/Program.h"

#include <vector>

namespace engine::gl {

/// Draws line renderers as ribbons turned towards the camera, widths and colours blending from the
/// first point to the last, tinted by the line's material colour.
class LinePass {
public:
    LinePass();
    ~LinePass();
    LinePass(const LinePass&) = delete;
    LinePass& operator=(const LinePass&) = delete;

    /// Returns how many lines were drawn.
    int Draw(const std::vector<const LineRenderer*>& lines, const RenderScene::CameraView& camera,
             const Vector4& fog);

private:
    struct Vertex {
        float position[3];
        float color[4];
    };

    void AddRibbon(const LineRenderer& line, const RenderScene::CameraView& camera);

    Program program_;
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Vector3> points_;
};

} // namespace engine::gl
