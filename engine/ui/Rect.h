#pragma once

#include "engine/math/Types.h"

namespace engine {

/// An axis-aligned rectangle: the corner with the smallest coordinates plus a size. A negative
/// width or height contains no point.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    /// Lower edges inside, upper edges outside, so adjacent rectangles never both contain a point.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    /// This rectangle shrunk to `aspect` (width over height), centred: where a picture of those
    /// proportions is drawn without stretching. Unchanged for a non-positive aspect or height.
    Rect Letterboxed(float aspect) const {
        if (aspect <= 0.0f || height <= 0.0f) {
            return *this;
        }
        if (width / height > aspect) {
            const float fitted = height * aspect;
            return {center().x - fitted * 0.5f, y, fitted, height};
        }
        const float fitted = width / aspect;
        return {x, center().y - fitted * 0.5f, width, fitted};
    }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
