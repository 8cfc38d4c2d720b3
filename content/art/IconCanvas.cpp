/*
 * Rasterises signed-distance shapes into an array of colours and turns the result into a texture.
 * Each Fill blends one shape over what earlier calls left, so call order is layer order. ToTexture
 * reads the pixels back through At.
 */
#include "content/art/IconCanvas.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace content {

// The sizes are clamped to 1 first because the scale divides by the shorter one. A 320 x 64 canvas
// gets 2 / 64 = 0.03125 units per pixel and half extents of (5, 1).
IconCanvas::IconCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      unitsPerPixel_(2.0f / static_cast<float>(std::min(width_, height_))),
      half_(0.5f * unitsPerPixel_ * static_cast<float>(width_),
            0.5f * unitsPerPixel_ * static_cast<float>(height_)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), engine::Color::Clear()) {}

void IconCanvas::Fill(const Shape& shape, const engine::Color& color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const engine::Vector2 point((static_cast<float>(x) + 0.5f) * unitsPerPixel_ - half_.x,
                                        (static_cast<float>(y) + 0.5f) * unitsPerPixel_ - half_.y);
            // The distance is taken at the pixel's centre: an edge running through it gives 0.5,
            // half a pixel inside gives 1, half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - shape(point) / unitsPerPixel_, 0.0f, 1.0f);
            const float a = coverage * color.a;
            // Besides saving work, this keeps `out` above zero for the divisions below.
            if (a <= 0.0f) {
                continue;
            }
            // Straight-alpha "over": an untouched pixel takes the shape's colour, so edges carry no
            // dark fringe into the texture's filtering.
            engine::Color& under = pixels_[static_cast<std::size_t>(y) * width_ + x];
            const float out = a + under.a * (1.0f - a);
            const float keep = under.a * (1.0f - a) / out;
            under = {color.r * (a / out) + under.r * keep, color.g * (a / out) + under.g * keep,
                     color.b * (a / out) + under.b * keep, out};
        }
    }
}

const engine::Color& IconCanvas::At(int x, int y) const {
    // ToTexture relies on this clamp: u = 1 yields column width_, one past the last.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

std::shared_ptr<engine::Texture> IconCanvas::ToTexture(std::string name) const {
    // The sampler holds a bare `this`, so it may only run while the canvas is alive.
    return engine::Texture::Procedural(std::move(name), width_, height_, [this](float u, float v) {
        return At(static_cast<int>(u * static_cast<float>(width_)),
                  static_cast<int>(v * static_cast<float>(height_)));
    });
}

} // namespace content
