#pragma once

#include "engine/math/Types.h"

namespace engine::rotation {

/// Rotation applying z, then x, then y degrees about the world axes (the engine's Euler order).
Quaternion FromEuler(const Vector3& degrees);
/// Euler degrees of a rotation, each wrapped into [0, 360).
Vector3 ToEuler(const Quaternion& rotation);
/// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
/// Identity for a zero forward vector.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, const Vector3& axis);

} // namespace engine::rotation
