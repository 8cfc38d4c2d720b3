#pragma once

#include "engine/math/Types.h"
#include "engine/physics/detail/Proxies.h"

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

namespace engine::detail {

/// Whether a query looks at a collider.
using ColliderFilter = std::function<bool(const ColliderProxy&)>;

/// A collider's nearest hit along a cast.
struct CastHit {
    ColliderProxy* proxy = nullptr;
    /// Fraction of the cast's length.
    float fraction = 0.0f;
    Vector3 point{0.0f};
    /// Unit normal facing the caster.
    Vector3 normal{0.0f};
};

/// A collider overlapping a probe shape, at its deepest contact.
struct ProbeContact {
    ColliderProxy* proxy = nullptr;
    /// Unit direction that moves the probe out of the collider.
    Vector3 normal{0.0f};
    /// How far the probe reaches in, metres (0 when only touching).
    float depth = 0.0f;
};

/// Bullet queries reported per collider rather than per Bullet object or triangle.
class WorldQueries {
public:
    /// One hit per collider crossed by the segment, in no particular order.
    static std::vector<CastHit> Ray(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                    const ColliderFilter& filter);
    /// One hit per collider met by the swept shape, in no particular order. With `nearestOnly` only the
    /// nearest hit is kept and hits whose normal does not face against the motion are ignored.
    static std::vector<CastHit> Sweep(const btCollisionWorld& world, const btConvexShape& shape,
                                      const btTransform& from, const btTransform& to,
                                      const ColliderFilter& filter, bool nearestOnly);
    /// Colliders overlapping `probe` (which is not in the world), one entry each.
    static std::vector<ProbeContact> Overlaps(btCollisionWorld& world, btCollisionObject& probe,
                                              const ColliderFilter& filter);
};

} // namespace engine::detail
