#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace window_testing {

/// A rectangle of pixels, counted from the picture's top-left corner as image files store it.
struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// An RGB picture read back from a PNG file, for checks on regions of it.
class Picture {
public:
    /// Red, green and blue of one pixel, 0..1 each.
    using PixelTest = std::function<bool(float r, float g, float b)>;

    /// The picture in `file`; empty when the file is missing or not a readable image.
    static std::optional<Picture> Load(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    /// `region` as fractions of the picture's size (0..1 from the top-left), whole pixels inside it.
    Region Part(float left, float top, float right, float bottom) const;
    /// Share (0..1) of the pixels of `region` that pass `test`; 0 for a region outside the picture.
    float Share(const Region& region, const PixelTest& test) const;

private:
    Picture(int width, int height, std::vector<unsigned char> rgb)
        : width_(width), height_(height), rgb_(std::move(rgb)) {}

    int width_;
    int height_;
    std::vector<unsigned char> rgb_;
};

} // namespace window_testing
