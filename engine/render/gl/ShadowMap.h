#pragma once

namespace engine::gl {

/// The sun's depth picture, sampled with hardware comparison. Before it is first sized it holds one
/// texel at the far plane, so sampling it means "lit".
class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Square maps only; reallocates when the size changes.
    void Resize(int size);
    /// Draws depth into it from now on, cleared.
    void BeginDraw() const;
    int size() const { return size_; }
    unsigned texture() const { return texture_; }

private:
    int size_ = 0;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
};

} // namespace engine::gl
