#pragma once

namespace engine::gl {

/// An off-screen picture to draw into: a colour texture with an optional depth buffer.
class RenderTarget {
public:
    explicit RenderTarget(bool withDepth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Reallocates when the size changes; the content is undefined afterwards.
    void Resize(int width, int height);
    /// Draws into it from now on, over its whole area.
    void Bind() const;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }
    unsigned colorTexture() const { return color_; }

private:
    bool withDepth_;
    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
};

} // namespace engine::gl
