#pragma once

#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class ParticleCollisionService;

namespace detail {
class Simulation;
}

/// The world's physics (Bullet underneath): the colliders and bodies of enabled components, the
/// fixed-step simulation and the queries. Created on first use; every fixed step it pushes moved
/// Transforms into the simulation, steps by Time::fixedDeltaTime(), writes dynamic bodies back to
/// their Transforms and then delivers trigger and collision callbacks.
///
/// Callbacks follow the usual rule: a pair reports only when one side has a Rigidbody (kinematic or
/// not) or is a CharacterController; static against static never does. Collision callbacks need a
/// dynamic (non-kinematic) body on one side, since nothing else resolves contacts. Two triggers report
/// to each other under the same rule. Enter comes on the first step two colliders touch, Stay on every
/// later step, Exit on the first step they no longer do. Disabling, destroying or deactivating a
/// collider, or turning it into a non-trigger, ends its overlaps: the survivors receive Exit at once
/// (during the OnDisable that caused it), or at the next step for a trigger switch; an object that is
/// being deactivated or destroyed hears nothing more itself. Callbacks go to every enabled component
/// of the collider's object and, when the collider belongs to a body on a parent, of the body's
/// object too, and never from inside Bullet: they are collected during the step and delivered after
/// it. Touching means surfaces within 1 cm, so resting contacts do not flicker. Pairs of colliders
/// whose layers ignore each other never touch; colliders on children of a body meet other bodies
/// through the layer of the body's object.
///
/// While it exists it answers the particle systems' collision query: each particle step is swept
/// as a sphere of the particle's radius (a ray for point particles) against the colliders of the
/// system's layers, triggers included as queriesHitTriggers says, and the hit object is the
/// collider's own.
class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// m/s², (0, -9.81, 0) by default; bodies with useGravity follow changes at once.
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    /// What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;

    /// Layers 0..31; out-of-range layers are refused with a log line.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Pushes every moved Transform and changed shape into the simulation. Queries do this themselves.
    void SyncTransforms();
    /// One fixed step of `seconds` with its callbacks (the fixed-step hook calls this).
    void Step(float seconds);

    /// Nearest hit along the ray within maxDistance. Colliders that contain the origin are not hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) const;
    /// Every collider the ray crosses, once each at its nearest hit, ordered by distance.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers) const;
    /// Nearest hit of a sphere swept along the direction; colliders it starts inside are not hit.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers) const;
    /// Every collider the swept sphere touches, once each, ordered by distance. Colliders overlapping
    /// the start sphere come first at distance 0, with the normal opposite to the direction and the
    /// point of the collider closest to the origin; ties keep collider creation order.
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, int layerMask,
                                          QueryTriggerInteraction triggers) const;
    /// Colliders touching the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers) const;
    /// Colliders touching the box of `halfExtents` turned by `orientation`, in creation order.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation, int layerMask,
                                      QueryTriggerInteraction triggers) const;
    bool CheckSphere(const Vector3& center, float radius, int layerMask,
                     QueryTriggerInteraction triggers) const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    detail::Simulation& simulation() const { return *simulation_; }

    World& world_;
    std::unique_ptr<detail::Simulation> simulation_;
    World::HookId stepHook_ = 0;
    /// Outlives this world's physics: it was created during construction, so it is destroyed after.
    ParticleCollisionService* particles_ = nullptr;
};

} // namespace engine
