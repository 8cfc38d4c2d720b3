/*
 * Decodes an image file into rows of RGB bytes and measures what share of a rectangle passes a
 * colour test. Load is the way to get a Picture, Part turns fractions into a pixel rectangle, and
 * Share counts within it.
 */
#include "window_e2e/Picture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <memory>

namespace window_testing {

std::optional<Picture> Picture::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 3 makes stb_image deliver three bytes a pixel whatever the file holds, which the
    // size below and the indexing in Share rely on.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (!pixels || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    return Picture(width, height, std::vector<unsigned char>(pixels.get(), pixels.get() + bytes));
}

Region Picture::Part(float left, float top, float right, float bottom) const {
    const auto across = [this](float share) { return static_cast<int>(share * static_cast<float>(width_)); };
    const auto down = [this](float share) { return static_cast<int>(share * static_cast<float>(height_)); };
    // Size is the difference of the truncated edges, so regions sharing an edge neither overlap
    // nor leave a gap. At 640x360, Part(0.42, 0.1, 0.58, 0.18) gives x 268, y 36, width 103,
    // height 28.
    return {across(left), down(top), across(right) - across(left), down(bottom) - down(top)};
}

float Picture::Share(const Region& region, const PixelTest& test) const {
    const int x0 = std::clamp(region.x, 0, width_);
    const int y0 = std::clamp(region.y, 0, height_);
    const int x1 = std::clamp(region.x + region.width, 0, width_);
    const int y1 = std::clamp(region.y + region.height, 0, height_);
    int hits = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &rgb_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                            static_cast<std::size_t>(x)) *
                                           3];
            hits += test(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f) ? 1 : 0;
        }
    }
    // Counts the clamped area only, so parts outside the picture do not dilute the share.
    const int all = (x1 - x0) * (y1 - y0);
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

} // namespace window_testing
