#pragma once

#include "engine/math/Types.h"

namespace engine {

/// Vector and colour helpers. Angles in degrees; world axes as in Types.h.
class VectorMath {
public:
    /// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// RGBA treated as one 4D vector: moves at most `maxDelta` of Euclidean distance, never past `target`.
    static Color MoveTowards(const Color& current, const Color& target, float maxDelta);

    /// Per-channel blend with t limited to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    /// Straight-line blend with t limited to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);

    /// Euclidean distance between two points.
    static float Distance(const Vector3& a, const Vector3& b);
    /// Unsigned angle between two directions in [0, 180]; 0 when either is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle from `from` to `to` in [-180, 180], signed like a rotation about `axis`
    /// (forward to right about up is +90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// `vector` shortened to `maxLength` when longer; direction kept.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// `vector` minus its component along `planeNormal` (need not be unit); unchanged for a zero normal.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    /// Turns `a` towards `b` through the angle between them while blending the lengths; t limited to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
};

} // namespace engine
