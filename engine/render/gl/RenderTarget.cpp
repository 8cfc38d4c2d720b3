/*
 * Keeps a framebuffer with a colour texture and an optional depth renderbuffer at a requested
 * size. The constructor just makes the names; Resize gives them storage and must run before Bind
 * is useful.
 */
#include "engine/render/gl/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace engine::gl {

RenderTarget::RenderTarget(bool withDepth) : withDepth_(withDepth) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    if (withDepth_) {
        glGenRenderbuffers(1, &depth_);
    }
}

// Without depth, depth_ is still 0, which GL ignores.
RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::Resize(int width, int height) {
    // A size of 0, as from a minimised window, would make the framebuffer incomplete. Clamping
    // before the comparison also means a repeated 0 by 0 counts as unchanged.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The framebuffer stays bound on return, so the caller must bind its own target again.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (withDepth_) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the off-screen picture cannot be drawn into");
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of the framebuffer's state and has to follow each change of target.
    glViewport(0, 0, width_, height_);
}

} // namespace engine::gl
