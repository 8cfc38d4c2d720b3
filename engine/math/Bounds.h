#pragma once

#include "engine/math/Types.h"

namespace engine {

/// An axis-aligned box given by its centre and half-size (`extents`, never negative).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    /// `size` is the full edge length on each axis; negative sizes count as zero.
    Bounds(const Vector3& center, const Vector3& size);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    /// Grows the box to include `point`.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// Grows every edge by `amount` in total (half on each side).
    void Expand(float amount);

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Squared distance from `point` to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
};

} // namespace engine
