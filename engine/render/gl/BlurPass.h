#pragma once

#include "engine/render/gl/Program.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine::gl {

/// A softened copy of a picture at a quarter of its size, for blurred-backdrop UI: scaled down, then
/// blurred across and along twice.
class BlurPass {
public:
    BlurPass();
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    /// Blurs the colour of `source`; returns the texture holding the result (valid until the next call).
    unsigned Blur(const RenderTarget& source);

private:
    void Run(const RenderTarget& from, RenderTarget& to, const Vector2& step);

    Program program_;
    RenderTarget small_{false};
    RenderTarget spare_{false};
    unsigned emptyArray_ = 0;
};

} // namespace engine::gl
