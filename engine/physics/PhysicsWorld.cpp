/*
 * Runs the simulation step and answers spatial queries on top of Bullet. A query first checks its
 * input, then syncs the simulation with moved Transforms, collects raw results through a layer and
 * trigger filter, converts them to engine types and sorts them so that the order is repeatable.
 * Nearest-hit queries are built on the same collecting code and take the first entry. The
 * constructor hooks stepping into the world's frame phases and lends the particle service a
 * collision query; the destructor takes both back.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleCollisionService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/physics/detail/WorldQueries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace engine {
namespace {

using detail::CastHit;
using detail::ColliderFilter;
using detail::ColliderProxy;

// Bullet's broadphase and float precision both give up long before an infinite ray does.
constexpr float kMaxQueryDistance = 100000.0f;
// Upper limit for the collision margin of box probes; small boxes get less.
constexpr float kDefaultMargin = 0.04f;

// A checked ray or sweep path: unit direction and length in metres. The other fields mean
// something only when valid is true.
struct Cast {
    bool valid = false;
    Vector3 origin{0.0f};
    Vector3 direction{0.0f};
    float length = 0.0f;
    btVector3 from() const { return detail::ToBullet(origin); }
    btVector3 to() const { return detail::ToBullet(origin + direction * length); }
};

Cast MakeCast(const Vector3& origin, const Vector3& direction, float maxDistance) {
    Cast cast;
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which a plain <= test would let through. An
    // infinite maxDistance passes here and is cut below.
    if (!detail::IsFinite(origin) || !detail::IsFinite(direction) || !(maxDistance > 0.0f) ||
        !(length > 1e-12f)) {
        return cast;
    }
    cast.valid = true;
    cast.origin = origin;
    // Dividing by the length keeps distances in metres: direction (0, 0, 2) with maxDistance 5
    // becomes (0, 0, 1) and length 5, so to() lies 5 metres ahead.
    cast.direction = direction / length;
    cast.length = std::min(maxDistance, kMaxQueryDistance);
    return cast;
}

bool ValidRadius(float radius) {
    return std::isfinite(radius) && radius > 0.0f;
}

// The object's own layer, not the copy synced for stepping: a layer set this frame applies at once.
ColliderFilter MakeFilter(int layerMask, bool triggers) {
    // The mask becomes unsigned so that the shift brings in zeros, even with bit 31 set. Example:
    // a mask of ~4 shifted right by 2 ends in a 0 bit, so layer 2 is rejected while the others
    // pass.
    return [mask = static_cast<unsigned>(layerMask), triggers](const ColliderProxy& proxy) {
        return ((mask >> proxy.owner->layer()) & 1u) != 0 && (triggers || !proxy.trigger);
    };
}

// `length` must be that of the cast that produced the fraction: 0.25 of an 8 metre cast is a
// distance of 2 metres.
RaycastHit ToHit(const CastHit& cast, float length) {
    RaycastHit hit;
    hit.point = cast.point;
    hit.normal = cast.normal;
    hit.distance = cast.fraction * length;
    hit.collider = cast.proxy->collider;
    hit.rigidbody = cast.proxy->body ? cast.proxy->body->rigidbody : nullptr;
    // A collider that belongs to a body reports the body's transform, which may be that of a
    // parent object.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
    return hit;
}

// Orders by distance, then by creation index, so equal distances give the same order on every run.
bool HitBefore(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.collider->creationIndex() < b.collider->creationIndex();
}

// Yields one entry per contact without removing duplicates, so the contacts must name each
// collider once. Sorting makes the result independent of the order in which they were found.
std::vector<Collider*> InCreationOrder(const std::vector<detail::ProbeContact>& contacts) {
    std::vector<Collider*> colliders;
    colliders.reserve(contacts.size());
    for (const auto& contact : contacts) {
        colliders.push_back(contact.proxy->collider);
    }
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    return colliders;
}

// The probe is a temporary that is handed to the overlap test and not added to the world here.
// Callers must sync the simulation first, as nothing in this function does.
std::vector<detail::ProbeContact> SphereOverlaps(detail::Simulation& simulation, const Vector3& center,
                                                 float radius, const ColliderFilter& filter) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(detail::ToBullet(center, Quaternion(1, 0, 0, 0)));
    return detail::WorldQueries::Overlaps(simulation.world(), probe, filter);
}

// Collide overrides the global setting, UseGlobal follows it, and any other value leaves triggers
// out.
bool HitsTriggers(QueryTriggerInteraction triggers, bool global) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && global);
}

// The two groups stay apart because SphereCast ignores colliders around the start while
// SphereCastAll puts them first.
struct SphereSweep {
    /// Colliders overlapping the start sphere, in creation order.
    std::vector<RaycastHit> inside;
    /// Colliders met on the way, by distance.
    std::vector<RaycastHit> swept;
};

SphereSweep SweepSphere(detail::Simulation& simulation, const Vector3& origin, float radius,
                        const Vector3& direction, float maxDistance, int layerMask, bool triggers) {
    SphereSweep sweep;
    const Cast cast = MakeCast(origin, direction, maxDistance);
    // Checked before syncing, so refused input returns empty lists without touching the
    // simulation.
    if (!cast.valid || !ValidRadius(radius)) {
        return sweep;
    }
    simulation.SyncForQuery();
    const ColliderFilter filter = MakeFilter(layerMask, triggers);
    // Remembers what the start sphere touches, so that the sweep below can leave it out.
    std::unordered_set<const ColliderProxy*> overlapping;
    for (const auto& contact : SphereOverlaps(simulation, origin, radius, filter)) {
        overlapping.insert(contact.proxy);
        // Fraction 0 gives distance 0, and the normal faces back along the sweep. The origin only
        // fills the point until the next line replaces it with the collider's nearest point.
        RaycastHit hit = ToHit({contact.proxy, 0.0f, origin, -cast.direction}, cast.length);
        hit.point = hit.collider->ClosestPoint(origin);
        sweep.inside.push_back(hit);
    }
    btSphereShape sphere(radius);
    // Without this exclusion a collider at the start could appear in both lists, and so twice in
    // SphereCastAll. The lambda captures locals by reference and must not outlive this function.
    const ColliderFilter outside = [&](const ColliderProxy& proxy) {
        return filter(proxy) && !overlapping.contains(&proxy);
    };
    for (const CastHit& found : detail::WorldQueries::Sweep(
             simulation.world(), sphere, btTransform(btQuaternion::getIdentity(), cast.from()),
             btTransform(btQuaternion::getIdentity(), cast.to()), outside, false)) {
        sweep.swept.push_back(ToHit(found, cast.length));
    }
    // Every entry here has distance 0, so this sort comes down to creation order.
    std::sort(sweep.inside.begin(), sweep.inside.end(), HitBefore);
    std::sort(sweep.swept.begin(), sweep.swept.end(), HitBefore);
    return sweep;
}

bool ValidLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Physics layer {} is outside 0..31", layer);
        return false;
    }
    return true;
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), simulation_(std::make_unique<detail::Simulation>()) {
    // The hook captures this, so it must be removed before the object goes away. Each run advances
    // the simulation by the clock's fixed step.
    stepHook_ = world_.AddPhaseHook(FramePhase::PhysicsStep, [this] { Step(world_.clock().fixedDeltaTime); });
    // The pointer is kept for the destructor, which writes through it, so the particle service
    // must still exist at that time.
    particles_ = &world_.Service<ParticleCollisionService>();
    particles_->query = [this](const Vector3& from, const Vector3& to, float radius,
                               int layerMask) -> std::optional<ParticleCollisionHit> {
        const Vector3 path = to - from;
        const float length = glm::length(path);
        // A particle that has not moved has no direction, and dividing by its zero length would
        // produce NaN. The negated test catches a NaN length as well.
        if (!(length > 0.0f)) {
            return std::nullopt;
        }
        RaycastHit hit;
        const Vector3 direction = path / length;
        // Particles with a radius are swept as spheres, the others as rays. The path length is the
        // maximum distance, so only surfaces between the two points count.
        const bool found = radius > 0.0f ? SphereCast(from, radius, direction, hit, length, layerMask,
                                                      QueryTriggerInteraction::UseGlobal)
                                         : Raycast(from, direction, hit, length, layerMask,
                                                   QueryTriggerInteraction::UseGlobal);
        if (!found) {
            return std::nullopt;
        }
        return ParticleCollisionHit{hit.collider->gameObject(), hit.collider, hit.point, hit.normal};
    };
}

PhysicsWorld::~PhysicsWorld() {
    // The query and the phase hook both hold this pointer; leaving either in place would let a
    // later call reach a destroyed object.
    particles_->query = nullptr;
    world_.RemovePhaseHook(stepHook_);
}

Vector3 PhysicsWorld::gravity() const {
    return simulation_->gravity();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // A refused value leaves the previous gravity in force.
    if (!detail::IsFinite(gravity)) {
        Log::Error("Physics gravity must be finite");
        return;
    }
    simulation_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (ValidLayer(layerA) && ValidLayer(layerB)) {
        simulation_->IgnoreLayerCollision(layerA, layerB, ignore);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The simulation answers whether layers collide, the opposite of what is asked here, hence the
    // negation. An invalid layer gives false.
    return ValidLayer(layerA) && ValidLayer(layerB) && !simulation_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::SyncTransforms() {
    simulation_->SyncForQuery();
}

void PhysicsWorld::Step(float seconds) {
    simulation_->Step(seconds);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    // Gathers and sorts all hits, then takes the first, so a single raycast costs as much as
    // RaycastAll. The caller's hit is left alone on a miss.
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) const {
    const Cast cast = MakeCast(origin, direction, maxDistance);
    if (!cast.valid) {
        return {};
    }
    // Allowed in a const method because const does not extend through the pointer. It must come
    // before the ray, or objects moved since the last sync would be tested at their old poses.
    simulation_->SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers, queriesHitTriggers);
    std::vector<RaycastHit> hits;
    for (const CastHit& found : detail::WorldQueries::Ray(simulation_->world(), cast.from(), cast.to(),
                                                          MakeFilter(layerMask, withTriggers))) {
        hits.push_back(ToHit(found, cast.length));
    }
    std::sort(hits.begin(), hits.end(), HitBefore);
    return hits;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    const SphereSweep sweep = SweepSphere(*simulation_, origin, radius, direction, maxDistance, layerMask,
                                          HitsTriggers(triggers, queriesHitTriggers));
    // Colliders found only around the start do not count, so a sphere that begins inside a wall
    // and meets nothing else returns false.
    if (sweep.swept.empty()) {
        return false;
    }
    hit = sweep.swept.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    int layerMask, QueryTriggerInteraction triggers) const {
    SphereSweep sweep = SweepSphere(*simulation_, origin, radius, direction, maxDistance, layerMask,
                                    HitsTriggers(triggers, queriesHitTriggers));
    // Entries at distance 0 go in front of the sorted sweep hits, so the joined list is already in
    // distance order.
    sweep.inside.insert(sweep.inside.end(), sweep.swept.begin(), sweep.swept.end());
    return sweep.inside;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) const {
    if (!detail::IsFinite(center) || !ValidRadius(radius)) {
        return {};
    }
    simulation_->SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers, queriesHitTriggers);
    return InCreationOrder(SphereOverlaps(*simulation_, center, radius, MakeFilter(layerMask, withTriggers)));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) const {
    // Length of the quaternion as a 4D vector. Near zero it describes no rotation and cannot be
    // normalised; other lengths are fine, so (2, 0, 0, 0) acts as the identity.
    const float turn = glm::length(glm::vec4(orientation.x, orientation.y, orientation.z, orientation.w));
    if (!detail::IsFinite(center) || !detail::IsFinite(halfExtents) || !detail::IsFinite(orientation) ||
        !(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f) || !(turn > 1e-6f)) {
        return {};
    }
    simulation_->SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers, queriesHitTriggers);
    btBoxShape box(detail::ToBullet(halfExtents));
    // Bullet keeps a box's margin inside its half extents, so the margin must stay below the
    // thinnest one. A smallest half extent of 0.02 gives a margin of 0.01, while 1.0 gives the
    // full 0.04.
    box.setMargin(std::min(kDefaultMargin, std::min({halfExtents.x, halfExtents.y, halfExtents.z}) * 0.5f));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(detail::ToBullet(center, glm::normalize(orientation)));
    return InCreationOrder(
        detail::WorldQueries::Overlaps(simulation_->world(), probe, MakeFilter(layerMask, withTriggers)));
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) const {
    // Refused input produces an empty list and therefore false, the same answer as empty space.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

} // namespace engine
