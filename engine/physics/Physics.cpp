/*
 * Forwards static calls to the PhysicsWorld service of whichever world is current. Overloads
 * taking a Ray are unpacked into origin and direction and then follow the same path as the others;
 * input checks, syncing, filtering and ordering happen in PhysicsWorld. ClosestPoint is the
 * exception: it works from one collider's geometry and asks nothing of the world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {
namespace {

// Resolved on every call instead of being cached, so a change of current world takes effect with
// the next call.
PhysicsWorld& Current() {
    return World::Current().Service<PhysicsWorld>();
}

} // namespace

Vector3 Physics::gravity() {
    return Current().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    Current().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return Current().queriesHitTriggers;
}
// Matters only to queries that pass UseGlobal; the other trigger modes ignore this setting.
void Physics::SetQueriesHitTriggers(bool hit) {
    Current().queriesHitTriggers = hit;
}

// A layer outside 0..31 is logged and leaves the collision table unchanged.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
// Also returns false, after logging, when either layer is outside 0..31.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}
// Casts and overlap queries sync by themselves once their input is accepted, so calling this
// before them is not required.
void Physics::SyncTransforms() {
    Current().SyncTransforms();
}

// hitInfo is written only on a hit; after a miss it still holds whatever the caller had in it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, hitInfo, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's query needs somewhere to put the hit, so this overload costs as much as the one
    // that returns it.
    RaycastHit ignored;
    return Current().Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The direction need not have unit length, as the world normalises it: direction (0, 0, 2)
    // with maxDistance 5 reaches 5 metres, not 10.
    return Current().Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Current().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // As with Raycast, hitInfo keeps its old contents when nothing is hit.
    return Current().SphereCast(origin, radius, direction, hitInfo, maxDistance, layerMask, triggers);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return Current().SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return Current().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return Current().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // The orientation may have any length clearly above zero, since it is normalised before use.
    return Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // Builds the complete overlap list and tests whether it is empty, so it saves no time over
    // OverlapSphere.
    return Current().CheckSphere(center, radius, layerMask, triggers);
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider, const Vector3& position,
                              const Quaternion& rotation) {
    // The caller's pose replaces the Transform's, and only the scale is read from the object. This
    // answers where the nearest point would be if the collider stood there, without moving it;
    // layer, trigger state and whether it is enabled play no part.
    const detail::PlacedShape placed =
        detail::PlaceShape(collider.geometry(), position, rotation, collider.transform()->lossyScale());
    return detail::ClosestPointOnShape(placed, point);
}

} // namespace engine
