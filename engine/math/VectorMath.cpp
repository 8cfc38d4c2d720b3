/*
 * Implements stepping, blending, measuring and projecting for vectors and colours without keeping
 * any state. The MoveTowards overloads share one template, with a colour passing through it as a
 * Vector4. Slerp falls back to Lerp where no turn can be defined.
 */
#include "engine/math/VectorMath.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {

// Below this squared length a vector has no usable direction.
constexpr float kTinySquared = 1e-15f;

template <typename V> V MoveTowardsVector(const V& current, const V& target, float maxDistanceDelta) {
    const V delta = target - current;
    const float distance = glm::length(delta);
    // Returning the target itself lands on it exactly, without rounding. The zero test matters for
    // a negative step, which fails the first test and would otherwise divide by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

Vector3 AnyPerpendicular(const Vector3& v) {
    // Expects a unit vector. Up is used once |x| reaches 0.9, because y is then at most about 0.44
    // and the cross product stays well away from zero.
    const Vector3 helper = std::fabs(v.x) < 0.9f ? axis::Right : axis::Up;
    return glm::normalize(glm::cross(v, helper));
}

} // namespace

Vector3 VectorMath::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

Vector2 VectorMath::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

Color VectorMath::MoveTowards(const Color& current, const Color& target, float maxDelta) {
    const Vector4 moved = MoveTowardsVector(Vector4(current.r, current.g, current.b, current.a),
                                            Vector4(target.r, target.g, target.b, target.a), maxDelta);
    return {moved.x, moved.y, moved.z, moved.w};
}

Color VectorMath::Lerp(const Color& a, const Color& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 VectorMath::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

float VectorMath::Distance(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}

float VectorMath::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float VectorMath::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product points along the axis of the turn. Forward to right gives (0, 1, 0), whose
    // dot with up is 1, so the 90 degrees stay positive.
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 VectorMath::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float squared = glm::dot(vector, vector);
    // Comparing squares spares the root for short vectors, and whatever gets past this test has a
    // squared length above zero to divide by.
    if (squared <= maxLength * maxLength) {
        return vector;
    }
    return vector / std::sqrt(squared) * maxLength;
}

Vector3 VectorMath::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float squared = glm::dot(planeNormal, planeNormal);
    if (squared < kTinySquared) {
        return vector;
    }
    // Dividing by the squared length makes up for a normal that isn't unit: (1, 2, 0) with normal
    // (0, 2, 0) has factor 4 / 4 = 1 and leaves (1, 0, 0).
    return vector - planeNormal * (glm::dot(vector, planeNormal) / squared);
}

Vector3 VectorMath::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA * lengthA < kTinySquared || lengthB * lengthB < kTinySquared) {
        return Lerp(a, b, t);
    }
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float cosine = Mathf::Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const Vector3 cross = glm::cross(dirA, dirB);
    const float crossSquared = glm::dot(cross, cross);
    Vector3 turnAxis;
    // The cross product vanishes both for equal and for opposite directions; the sign of the
    // cosine tells them apart. Equal directions need only a blend of lengths.
    if (crossSquared >= kTinySquared) {
        turnAxis = cross / std::sqrt(crossSquared);
    } else if (cosine > 0.0f) {
        return Lerp(a, b, t);
    } else {
        // Opposite directions: every perpendicular axis is a shortest path, so any one will do.
        turnAxis = AnyPerpendicular(dirA);
    }
    // Direction and length are blended separately: (2, 0, 0) to (0, 4, 0) at t = 0.5 turns 45
    // degrees and has length 3, giving about (2.12, 2.12, 0).
    const Vector3 direction = glm::angleAxis(angle * t, turnAxis) * dirA;
    return direction * Mathf::Lerp(lengthA, lengthB, t);
}

} // namespace engine
