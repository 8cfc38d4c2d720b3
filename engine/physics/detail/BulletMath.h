/*
 * Converts vectors, rotations and poses between engine and Bullet types by value, leaving units
 * and axes as they are.
 */
#pragma once

#include "engine/math/Types.h"

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    // This constructor takes w first, whereas btQuaternion takes it last, so the order differs
    // from ToBullet.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

} // namespace engine::detail
