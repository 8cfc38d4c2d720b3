/*
 * Works on axis-aligned boxes stored as centre and half-size by switching to corner form and back.
 * Both Encapsulate overloads take componentwise extremes and hand them to SetMinMax, which
 * rebuilds the two fields. Contains and Intersects compare inclusively, so touching faces count.
 */
#include "engine/math/Bounds.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

Bounds::Bounds(const Vector3& center_, const Vector3& size)
    : center(center_), extents(glm::max(size, Vector3(0.0f)) * 0.5f) {}

void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
    const Vector3 a = glm::min(lo, hi);
    const Vector3 b = glm::max(lo, hi);
    center = (a + b) * 0.5f;
    extents = (b - a) * 0.5f;
}

// A default box is a point at the origin, so growing one from there keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// The centre stays put. Negative amounts shrink the box down to zero: extents 1 with amount -3
// gives -0.5, stored as 0.
void Bounds::Expand(float amount) {
    extents = glm::max(extents + Vector3(amount * 0.5f), Vector3(0.0f));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, min(), max());
}

float Bounds::SqrDistance(const Vector3& point) const {
    const Vector3 d = point - ClosestPoint(point);
    return glm::dot(d, d);
}

} // namespace engine
