#pragma once

#include "packages/rope/RopeControlPoint.h"

#include <vector>

namespace rope {

/// One span of a rope path: the cubic Hermite curve from one control point to the next, with end
/// tangents three times the points' handles (so the handles behave like Bézier handles). Measured
/// once on construction so points can be placed by distance along it.
class RopeCurve {
public:
    RopeCurve(const RopeControlPoint& from, const RopeControlPoint& to);

    /// Point at curve parameter t in [0, 1].
    engine::Vector3 Evaluate(float t) const;
    /// Arc length in metres (measured on a fine polyline).
    float length() const { return distances_.back(); }
    /// Curve parameter of the point `distance` metres along the span, clamped to the span.
    float ParameterAtDistance(float distance) const;

private:
    engine::Vector3 p0_, m0_, p1_, m1_;
    /// Cumulative polyline length at evenly spaced parameters.
    std::vector<float> distances_;
};

} // namespace rope
