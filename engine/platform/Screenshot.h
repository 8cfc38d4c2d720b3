#pragma once

#include <filesystem>
#include <vector>

namespace engine {

/// Reads back what the window is about to show and saves it as a PNG picture.
class Screenshot {
public:
    /// An RGBA picture, 8 bits a channel, top row first (as image files store it).
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;

        /// Red, green, blue and alpha of pixel (x, y) counted from the bottom-left, 0..255 each.
        const unsigned char* At(int x, int y) const {
            return &rgba[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4];
        }
    };

    /// The back buffer of the current GL context (the frame drawn since the last swap), `width` x
    /// `height` pixels from the bottom-left corner. Call before swapping.
    static Frame ReadFrame(int width, int height);
    /// Writes `frame` as a PNG file; false (with a log line naming the file) when it cannot.
    static bool WritePng(const std::filesystem::path& file, const Frame& frame);
};

} // namespace engine
