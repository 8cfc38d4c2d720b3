/*
 * Builds and edits images held in memory as one row-major array of colours. A texture made by the
 * constructor alone has an empty array and revision 0; Procedural fills it, and SetPixel creates
 * it on demand. Solid is Procedural with a constant shade.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

// Sizes below 1 become 1, so GetPixel's clamp bounds and Procedural's divisions hold for all
// sizes.
Texture::Texture(std::string name_, int width, int height)
    : name(std::move(name_)), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

std::shared_ptr<Texture> Texture::Solid(std::string name, const Color& color, int width, int height) {
    // Capturing `color` by reference works because Procedural calls the function before it returns
    // and doesn't keep it.
    return Procedural(std::move(name), width, height, [&color](float, float) { return color; });
}

std::shared_ptr<Texture> Texture::Procedural(std::string name, int width, int height,
                                             const std::function<Color(float u, float v)>& shade) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->pixels_.resize(static_cast<std::size_t>(texture->width_) *
                            static_cast<std::size_t>(texture->height_));
    for (int y = 0; y < texture->height_; ++y) {
        for (int x = 0; x < texture->width_; ++x) {
            // Samples at pixel centres: a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875,
            // never 0 or 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture->width_);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture->height_);
            texture->pixels_[static_cast<std::size_t>(y) * texture->width_ + x] = shade(u, v);
        }
    }
    texture->revision_ = 1;
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) {
        return Color::White();
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    if (pixels_.empty()) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color::White());
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    ++revision_;
}

} // namespace engine
