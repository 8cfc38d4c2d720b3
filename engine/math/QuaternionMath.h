#pragma once

#include "engine/math/Types.h"

namespace engine {

/// Rotation helpers. Angles in degrees; +Z forward, +Y up, +X right. Rotations compose like glm
/// (q * v rotates v), so a positive turn about +Y takes forward to right.
class QuaternionMath {
public:
    /// Rotation applying z about Z first, then x about X, then y about Y: Y * X * Z.
    static Quaternion Euler(float x, float y, float z);
    /// Rotation applying z about Z first, then x about X, then y about Y: Y * X * Z.
    static Quaternion Euler(const Vector3& degrees);
    /// Angles (x, y, z) that Euler turns back into `rotation`, each in [0, 360). With x at +-90 the
    /// split between y and z is ambiguous and z is reported as 0.
    static Vector3 EulerAngles(const Quaternion& rotation);
    /// Rotation turning +Z to `forward` and +Y as close to `up` as possible. Identity for a zero
    /// `forward`; when `forward` is parallel to `up` the shortest turn from +Z is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = axis::Up);
    /// Rotation of `degrees` about `axis` (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Shortest rotation taking direction `from` to direction `to`; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Angle in [0, 180] of the rotation taking `a` to `b` (q and -q are the same rotation).
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Shortest-path spherical blend with t limited to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// `from` turned towards `to` by at most `maxDegrees` (negative values count as 0), never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

} // namespace engine
