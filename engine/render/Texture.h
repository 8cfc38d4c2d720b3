#pragma once

#include "engine/math/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An image that materials and effects refer to. Shared by handle (std::shared_ptr): every material
/// holding the same handle sees the same image. A texture either only names an image the renderer
/// owns, or carries its own pixels (solid or generated in code), row by row from the bottom.
class Texture {
public:
    /// A named image of the given size without pixels of its own.
    Texture(std::string name, int width, int height);

    /// A texture of one colour everywhere.
    static std::shared_ptr<Texture> Solid(std::string name, const Color& color, int width = 1,
                                          int height = 1);
    /// A texture whose pixel (x, y) is `shade(u, v)`, with u and v the pixel centre in 0..1.
    static std::shared_ptr<Texture> Procedural(std::string name, int width, int height,
                                               const std::function<Color(float u, float v)>& shade);

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasPixels() const { return !pixels_.empty(); }

    /// The pixel nearest to (x, y), coordinates clamped to the image; white when there are no pixels.
    Color GetPixel(int x, int y) const;
    /// Sets one pixel, creating a white pixel buffer first if needed; outside the image nothing happens.
    void SetPixel(int x, int y, const Color& color);
    /// Every pixel, row by row from the bottom; empty when the texture has none.
    const std::vector<Color>& pixels() const { return pixels_; }
    /// Counts each change of the pixels, so a renderer knows when to upload them again.
    unsigned revision() const { return revision_; }

private:
    int width_;
    int height_;
    std::vector<Color> pixels_;
    unsigned revision_ = 0;
};

} // namespace engine
