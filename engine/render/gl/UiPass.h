#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/render/gl/Program.h"

namespace engine::gl {

class TextureCache;

/// Draws a UI list over whatever is bound, in order, blended; it never writes depth.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// `matrix` takes the list's positions to clip space; `backdrop` is the blurred scene texture
    /// for backdrop batches. With `depthTested` the triangles hide behind the depth already drawn
    /// (world-space UI in the scene); without it they draw over everything (the screen's UI).
    /// Returns the triangles drawn.
    int Draw(const UiDrawList& list, const Matrix4& matrix, TextureCache& textures, unsigned backdrop,
             bool depthTested = false);

private:
    Program program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

} // namespace engine::gl
