#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

/// GL state for drawing premultiplied-alpha geometry over the opaque scene: depth tested but not
/// written, both faces, blended. Puts depth writes back and blending off when it ends, so passes
/// after it start from the opaque defaults.
class TranslucentState {
public:
    TranslucentState() {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~TranslucentState() {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    TranslucentState(const TranslucentState&) = delete;
    TranslucentState& operator=(const TranslucentState&) = delete;
};

} // namespace engine::gl
