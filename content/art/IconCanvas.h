#pragma once

#include "engine/math/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace content {

/// A square or oblong RGBA picture painted from signed distances. Points are in icon units: the
/// shorter side spans -1..1 around the centre, y up, so shapes keep their proportions on any
/// texture size. Each shape's edge is blended over one pixel, which keeps icons smooth when drawn.
class IconCanvas {
public:
    /// Signed distance of a point in icon units; negative inside.
    using Shape = std::function<float(engine::Vector2)>;

    /// A transparent picture of `width` x `height` pixels.
    IconCanvas(int width, int height);

    /// Paints `color` over the pixels inside `shape`, blended by coverage and the colour's alpha.
    void Fill(const Shape& shape, const engine::Color& color);
    /// The half extents of the picture in icon units (1 along the shorter side).
    engine::Vector2 half() const { return half_; }
    /// The painted pixel at column x, row y from the bottom.
    const engine::Color& At(int x, int y) const;
    /// A texture of the painted pixels under `name`.
    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

private:
    int width_;
    int height_;
    float unitsPerPixel_;
    engine::Vector2 half_;
    std::vector<engine::Color> pixels_;
};

} // namespace content
