#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/render/gl/Program.h"

namespace engine::gl {

class TextureCache;

/// Draws a UI list over whatever is bound, in order, blended, without depth.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// `matrix` takes the list's positions to clip space; `backdrop` is the blurred scene texture
    /// for backdrop batches. Returns the triangles drawn.
    int Draw(const UiDrawList& list, const Matrix4& matrix, TextureCache& textures, unsigned backdrop);

private:
    Program program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

} // namespace engine::gl
