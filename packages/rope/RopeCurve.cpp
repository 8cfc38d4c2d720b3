/*
 * Evaluates a cubic Hermite span and inverts its arc length through a table of cumulative
 * distances at 49 evenly spaced parameters. The constructor fills that table by calling Evaluate,
 * so the end points and tangents must be set before its body runs.
 */
#include "packages/rope/RopeCurve.h"

#include <algorithm>

namespace rope {
namespace {

// Enough for spans bent up to a half turn to measure within a fraction of a percent.
constexpr int kSamples = 48;

} // namespace

// inTangent points back towards the previous point, so its factor is negative to give the
// direction of travel.
RopeCurve::RopeCurve(const RopeControlPoint& from, const RopeControlPoint& to)
    : p0_(from.position), m0_(from.outTangent * 3.0f), p1_(to.position), m1_(to.inTangent * -3.0f) {
    distances_.reserve(kSamples + 1);
    distances_.push_back(0.0f);
    engine::Vector3 previous = p0_;
    for (int i = 1; i <= kSamples; ++i) {
        const engine::Vector3 point = Evaluate(static_cast<float>(i) / kSamples);
        distances_.push_back(distances_.back() + glm::distance(previous, point));
        previous = point;
    }
}

engine::Vector3 RopeCurve::Evaluate(float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * p0_ + h10 * m0_ + h01 * p1_ + h11 * m1_;
}

float RopeCurve::ParameterAtDistance(float distance) const {
    if (distance <= 0.0f || length() <= 0.0f) {
        return 0.0f;
    }
    if (distance >= length()) {
        return 1.0f;
    }
    // The guards above keep index within 1..kSamples, so both neighbours exist. If entries 10 and
    // 11 hold 0.2 and 0.3, a distance of 0.25 lies halfway and gives (10 + 0.5) / 48, about 0.219.
    const auto upper = std::upper_bound(distances_.begin(), distances_.end(), distance);
    const auto index = static_cast<int>(upper - distances_.begin());
    const float before = distances_[static_cast<std::size_t>(index - 1)];
    const float after = distances_[static_cast<std::size_t>(index)];
    const float within = after > before ? (distance - before) / (after - before) : 0.0f;
    return (static_cast<float>(index - 1) + within) / kSamples;
}

} // namespace rope
