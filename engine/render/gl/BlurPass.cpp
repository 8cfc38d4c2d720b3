/*
 * Shrinks a picture by a linear blit, then smooths it by drawing full-screen triangles back and
 * forth between two small targets. Blur sets up the GL state once, and Run relies on it for each
 * one-direction step. Blur leaves depth testing, blending and culling off and one of its own
 * targets bound, so the caller must set what it needs next.
 */
#include "engine/render/gl/BlurPass.h"

#include "engine/render/gl/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {

// The triangle uses no vertex attributes, but a core profile still needs a vertex array bound to
// draw.
BlurPass::BlurPass() : program_("blur", ShaderSources::kFullscreenVertex, ShaderSources::kBlurFragment) {
    glGenVertexArrays(1, &emptyArray_);
}

BlurPass::~BlurPass() {
    glDeleteVertexArrays(1, &emptyArray_);
}

// The two targets must differ, because sampling a texture while drawing into it is undefined.
void BlurPass::Run(const RenderTarget& from, RenderTarget& to, const Vector2& step) {
    to.Bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.colorTexture());
    program_.Set("u_step", step);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

unsigned BlurPass::Blur(const RenderTarget& source) {
    // 1920 x 1080 becomes 480 x 270. The lower limit of 1 keeps sources under 4 pixels from giving
    // an empty target.
    const int width = std::max(source.width() / 4, 1), height = std::max(source.height() / 4, 1);
    small_.Resize(width, height);
    spare_.Resize(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small_.framebuffer());
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("u_source", 0);
    glBindVertexArray(emptyArray_);
    const Vector2 texel(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    // Each round goes out to spare_ and back, so the result always ends in small_.
    for (int round = 0; round < 2; ++round) {
        Run(small_, spare_, {texel.x, 0.0f});
        Run(spare_, small_, {0.0f, texel.y});
    }
    glBindVertexArray(0);
    return small_.colorTexture();
}

} // namespace engine::gl
