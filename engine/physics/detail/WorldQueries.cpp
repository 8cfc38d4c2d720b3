/*
 * Turns Bullet's ray, convex sweep and contact callbacks into results keyed by ColliderProxy. A
 * query builds a collector on the stack, passes it to the Bullet world and takes the results out
 * after the call returns. Inside, needsCollision discards whole Bullet objects through LooksAt,
 * then addSingleResult resolves the reported child to its collider, applies the filter and keeps
 * one entry per collider. The collectors hold the caller's filter by reference, so they must not
 * outlive the query call.
 */
#include "engine/physics/detail/WorldQueries.h"

#include "engine/physics/detail/BulletMath.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <unordered_map>

namespace engine::detail {
namespace {

// Broadphase-level test: a compound is looked at whole, its children are filtered per hit.
bool LooksAt(const btBroadphaseProxy* proxy, const ColliderFilter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The user index tells what the user pointer holds, so it has to be checked before the cast to
    // ColliderProxy.
    if (object->getUserIndex() == kColliderObject) {
        return filter(*static_cast<const ColliderProxy*>(object->getUserPointer()));
    }
    // A body passes without asking the filter, as its collider is known only once a child index
    // arrives. Objects with neither index are skipped.
    return object->getUserIndex() == kBodyObject;
}

// Entries are appended or overwritten in place, so the positions stored in index_ stay valid while
// hits come in.
class NearestPerCollider {
public:
    void Offer(ColliderProxy* proxy, float fraction, const Vector3& point, const Vector3& normal) {
        // The size is read before the push, so a new proxy is given the position its hit is about
        // to take.
        auto [it, added] = index_.try_emplace(proxy, hits_.size());
        if (added) {
            hits_.push_back({proxy, fraction, point, normal});
        } else if (fraction < hits_[it->second].fraction) {
            // Fractions 0.6, 0.4 and 0.5 for one collider leave 0.4. Equal fractions keep the
            // earlier hit.
            hits_[it->second] = {proxy, fraction, point, normal};
        }
    }
    // Empties hits_ but leaves index_ filled, so Offer must not be called afterwards.
    std::vector<CastHit> Take() { return std::move(hits_); }

private:
    std::vector<CastHit> hits_;
    std::unordered_map<const ColliderProxy*, std::size_t> index_;
};

// Normalises, then flips a normal that points along the motion: with motion (0, -1, 0), a normal
// of (0, -2, 0) becomes (0, -1, 0) and then (0, 1, 0). A zero normal skips the division and stays
// zero.
Vector3 FacingCaster(Vector3 normal, const btVector3& motion) {
    const float length = glm::length(normal);
    if (length > 0.0f) {
        normal /= length;
    }
    return glm::dot(normal, ToEngine(motion)) > 0.0f ? -normal : normal;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const ColliderFilter& filter, const btVector3& from, const btVector3& to)
        : filter_(filter), from_(from), to_(to) {
        // Bullet's default ray test against convex shapes loses accuracy with the shape's size: on a
        // kilometre-wide ground box hits come back decimetres above the surface.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return LooksAt(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex; a hit without shape
        // info gives -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = ResolveCollider(result.m_collisionObject, child);
        if (proxy && filter_(*proxy)) {
            // A local normal needs only the object's rotation, since a direction has no position.
            const btVector3 normal =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            const btVector3 point = from_.lerp(to_, result.m_hitFraction);
            nearest.Offer(proxy, result.m_hitFraction, ToEngine(point),
                          FacingCaster(ToEngine(normal), to_ - from_));
        }
        // The limit is returned unshortened, so Bullet goes on to report colliders behind this
        // one.
        return m_closestHitFraction;
    }

    NearestPerCollider nearest;

private:
    const ColliderFilter& filter_;
    btVector3 from_, to_;
};

// Runs in two modes: with nearestOnly_ it fills best and narrows Bullet's limit as it goes,
// otherwise it leaves the limit alone and gathers hits in nearest.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const ColliderFilter& filter, const btVector3& motion, bool nearestOnly)
        : filter_(filter), motion_(motion), nearestOnly_(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return LooksAt(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = ResolveCollider(result.m_hitCollisionObject, child);
        if (!proxy || !filter_(*proxy)) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // This must use the raw normal, because FacingCaster would turn it against the motion
        // first. For motion (0, -2, 0), a normal of (0, 1, 0) gives -2 and counts, while (1, 0, 0)
        // gives 0 and is ignored.
        if (nearestOnly_) {
            // A surface the shape is already leaving does not stop it.
            if (normal.dot(motion_) >= 0.0f || result.m_hitFraction >= m_closestHitFraction) {
                return m_closestHitFraction;
            }
            m_closestHitFraction = result.m_hitFraction;
            // Despite its name, m_hitPointLocal is a world position in Bullet's sweeps, so it is
            // used without a transform.
            best = {proxy, result.m_hitFraction, ToEngine(result.m_hitPointLocal),
                    FacingCaster(ToEngine(normal), motion_)};
            found = true;
            return m_closestHitFraction;
        }
        nearest.Offer(proxy, result.m_hitFraction, ToEngine(result.m_hitPointLocal),
                      FacingCaster(ToEngine(normal), motion_));
        return m_closestHitFraction;
    }

    NearestPerCollider nearest;
    // Meaningful only while found is true.
    CastHit best;
    bool found = false;

private:
    const ColliderFilter& filter_;
    btVector3 motion_;
    bool nearestOnly_;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const ColliderFilter& filter, const btCollisionObject& probe)
        : filter_(filter), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return LooksAt(proxy, filter_); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // The probe can arrive as either object, and both the child index and the normal's sign
        // depend on which one it is.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        const btCollisionObject* other =
            probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        ColliderProxy* proxy = ResolveCollider(other, probeFirst ? secondIndex : firstIndex);
        // A positive distance is a gap, so it is no overlap; exactly 0 passes as touching.
        if (!proxy || !filter_(*proxy) || point.getDistance() > 0.0f) {
            return 0;
        }
        // Bullet's normal points from the second object towards the first.
        const Vector3 out = ToEngine(probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        // Bullet gives penetration as a negative distance: -0.03 becomes a depth of 0.03.
        const float depth = -point.getDistance();
        auto [it, added] = index_.try_emplace(proxy, contacts.size());
        if (added) {
            contacts.push_back({proxy, out, depth});
        } else if (depth > contacts[it->second].depth) {
            contacts[it->second] = {proxy, out, depth};
        }
        return 0;
    }

    std::vector<ProbeContact> contacts;

private:
    const ColliderFilter& filter_;
    const btCollisionObject& probe_;
    std::unordered_map<const ColliderProxy*, std::size_t> index_;
};

} // namespace

std::vector<CastHit> WorldQueries::Ray(const btCollisionWorld& world, const btVector3& from,
                                       const btVector3& to, const ColliderFilter& filter) {
    RayCollector collector(filter, from, to);
    world.rayTest(from, to, collector);
    return collector.nearest.Take();
}

std::vector<CastHit> WorldQueries::Sweep(const btCollisionWorld& world, const btConvexShape& shape,
                                         const btTransform& from, const btTransform& to,
                                         const ColliderFilter& filter, bool nearestOnly) {
    // Motion comes from the origins alone, so a sweep that only rotates has zero motion and finds
    // nothing with nearestOnly.
    SweepCollector collector(filter, to.getOrigin() - from.getOrigin(), nearestOnly);
    world.convexSweepTest(&shape, from, to, collector);
    if (nearestOnly) {
        return collector.found ? std::vector<CastHit>{collector.best} : std::vector<CastHit>{};
    }
    return collector.nearest.Take();
}

std::vector<ProbeContact> WorldQueries::Overlaps(btCollisionWorld& world, btCollisionObject& probe,
                                                 const ColliderFilter& filter) {
    OverlapCollector collector(filter, probe);
    world.contactTest(&probe, collector);
    // A member of a local is not moved implicitly on return; without std::move the vector would be
    // copied.
    return std::move(collector.contacts);
}

} // namespace engine::detail
