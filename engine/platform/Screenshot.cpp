/*
 * Copies the window's back buffer into memory and encodes frames as PNG. ReadFrame yields tightly
 * packed, opaque RGBA with the top row first, the layout WritePng passes on to stb. ReadFrame
 * needs a current GL context and leaves the read framebuffer, read buffer and pack alignment
 * changed.
 */
#include "engine/platform/Screenshot.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_DEPRECATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>

namespace engine {

Screenshot::Frame Screenshot::ReadFrame(int width, int height) {
    Frame frame;
    // Sizes below 1 are raised to 1, so the buffer is not empty even for a 0 x 0 request.
    frame.width = std::max(width, 1);
    frame.height = std::max(height, 1);
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(frame.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first: with height 3, output row 0 comes from source row 2.
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(&frame.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(frame.height - 1 - y) * row], row);
    }
    // The window's alpha is whatever the visual happens to carry; a picture of the screen is opaque.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) {
        frame.rgba[i] = 255;
    }
    return frame;
}

bool Screenshot::WritePng(const std::filesystem::path& file, const Frame& frame) {
    // The byte count must match exactly, since stb takes a bare pointer and trusts the dimensions.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4) {
        Log::Error("Screenshot {} not written: the picture is empty", file.string());
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, frame.rgba.data(),
                        frame.width * 4)) {
        Log::Error("Screenshot {} could not be written", file.string());
        return false;
    }
    return true;
}

} // namespace engine
