#pragma once

#include "engine/math/Types.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Proxies.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

/// Which colliders of a pair see each other, summarised from either side.
struct PairSide {
    const SceneObject* object = nullptr;
    const BodyProxy* body = nullptr;
    int layer = 0;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool active = true;
};

/// The Bullet world and everything registered in it: colliders, bodies, the layer matrix, the
/// per-step sync of Transforms and the contact bookkeeping. Never calls game code while Bullet runs.
class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }

    void AddCollider(Collider& collider);
    /// `notify`: deliver the exits of its ongoing pairs (not from destructors).
    void RemoveCollider(Collider& collider, bool notify);
    void MarkShapeDirty(Collider& collider);

    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    /// Applies the Rigidbody's mass, drag, gravity, constraints and kind to its Bullet body.
    void ApplyBodySettings(Rigidbody& rigidbody);
    /// Recomputes the body frame (centre of mass changed).
    void MarkBodyDirty(Rigidbody& rigidbody);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return ((ignore_[a & 31] >> (b & 31)) & 1u) == 0; }

    /// Brings Bullet up to date with Transforms, shapes, layers, attachments and pending moves.
    void Sync();
    /// The part of Sync that queries need: poses and shapes. Queries read layers live.
    void SyncForQuery();
    /// Sync, step, write dynamic bodies back, deliver callbacks.
    void Step(float seconds);

    /// Whether two sides may touch at all.
    bool PairAllowed(const PairSide& a, const PairSide& b) const;
    PairSide SideOf(const ColliderProxy& proxy) const;
    /// Velocity of a collider's side before the last step began.
    Vector3 VelocityBeforeStep(const ColliderProxy& proxy) const;

private:
    static Motion MotionOf(const ColliderProxy& proxy);
    class PairFilter;

    // What the last query sync saw; a query with both unchanged needs no sync.
    unsigned long long structureRevision_ = 0;
    unsigned long long syncedStructureRevision_ = ~0ull;
    unsigned long long syncedPoseRevision_ = ~0ull;

    PairSide SideOf(const btCollisionObject& object) const;
    BodyProxy* FindBody(const Collider& collider) const;
    void Reattach(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void SyncAll(bool step);
    void SyncCollider(std::size_t slot, bool step);
    void Place(ColliderProxy& proxy, ColliderWatch& watch, const Matrix4& matrix);
    void BuildStandalone(ColliderProxy& proxy, const btTransform& pose);
    void SyncBody(BodyProxy& body, bool step);
    void RebuildBody(BodyProxy& body);
    void ApplyMotion(BodyProxy& body);
    void ApplyTuning(BodyProxy& body);
    btTransform BodyFrame(const BodyProxy& body) const;
    void WriteBack();
    void AddToWorld(btCollisionObject& object);
    void RefreshPairs(btCollisionObject& object);
    void WakeContacts(const btCollisionObject& object);
    void WakeAround(const btCollisionObject& object);

    // Declared so that Bullet's world goes first and the pair filter outlives the broadphase's use of it.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    /// Parallel to colliders_.
    std::vector<ColliderWatch> watches_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::uint64_t nextId_ = 1;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> ignore_{};
    ContactTracker contacts_;
};

} // namespace engine::detail
