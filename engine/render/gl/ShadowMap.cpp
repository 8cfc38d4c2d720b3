/*
 * Keeps one square depth texture and the framebuffer that renders into it. The constructor gives
 * the texture a single texel without attaching it; Resize swaps in full-size storage and attaches
 * that. Resize therefore has to come before BeginDraw, which takes its viewport from size_.
 */
#include "engine/render/gl/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {
namespace {

void Allocate(unsigned texture, int size, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups compare a reference depth with the stored one and give 1 where it is no farther;
    // with linear filtering the results of neighbouring texels may be blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

} // namespace

ShadowMap::ShadowMap() {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &texture_);
    const unsigned far = 0xffffffffu;
    Allocate(texture_, 1, &far);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Resize(int size) {
    size = std::max(size, 1);
    if (size == size_) {
        return;
    }
    size_ = size;
    Allocate(texture_, size_, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // The framebuffer has no colour attachment, so colour output and reads are switched off to
    // keep it complete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ShadowMap::BeginDraw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace engine::gl
