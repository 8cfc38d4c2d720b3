/*
 * Mirrors engine colliders and rigidbodies into a Bullet world, steps it, and writes the results
 * back to transforms. Registration only creates proxies; the Bullet shapes are built or moved
 * later by a sync, which runs before a step or a query. SyncAll handles colliders before bodies,
 * because placing a collider may mark its body's compound for rebuilding. Solid non-mesh colliders
 * under a body become children of that compound, while others get a collision object of their own.
 * Revision counters let repeated queries skip the sync when nothing has changed.
 */
#include "engine/physics/detail/Simulation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::detail {
namespace {

// Bullet by default multiplies the friction of the two touching objects, so a contact between two
// of these objects works with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
// Bullet's default sleep speeds (0.8 m/s) would freeze slowly sliding crates.
constexpr float kSleepLinearSpeed = 0.2f;
constexpr float kSleepAngularSpeed = 0.2f;

// Bit-exact, so a non-finite pose compares equal to itself and is not re-placed every step.
template <typename T> bool SameBits(const T& a, const T& b) {
    // Compares raw bytes, so T must be free of padding. Values that are equal but differ in bits,
    // such as 0.0 and -0.0, count as changed, which costs one extra placement and nothing more.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Drag is a per-second decay rate; Bullet wants the fraction lost per second.
float DampingFromDrag(float drag) {
    // Bullet scales velocity by (1 - damping)^dt, so this makes the decay exp(-drag * dt) for any
    // step length. Drag 1 gives damping 0.632, and a 0.02 s step then keeps 0.368^0.02 = 0.98 of
    // the speed. Negative drag counts as zero.
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

// Gives a per-axis multiplier, 0 for frozen and 1 for free: freezing only Y yields (1, 0, 1).
btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// The distance is squared, so 1e-10 means 1e-5 units. The dot product is taken as an absolute
// value because q and -q describe the same rotation.
bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// Sets the interpolation pose along with the real one so that Bullet sees no travel between them
// and derives no velocity from the jump. The world-space inertia tensor depends on the rotation
// and has to follow it. Velocities are left as they are.
void Teleport(btRigidBody& body, const btTransform& frame) {
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.updateInertiaTensor();
}

// Activates the dynamic bodies that a broadphase box query reports; WakeAround runs it. Objects
// that are not rigid bodies fail the upcast and are passed over.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) {
            body->activate();
        }
        return true;
    }
};

} // namespace

// Lets PairAllowed decide which broadphase pairs exist, in place of Bullet's group and mask test.
// Bullet asks when a pair forms and then keeps the answer, so a change to anything SideOf reports
// must be followed by RefreshPairs.
class Simulation::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const Simulation& simulation) : simulation_(simulation) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return simulation_.PairAllowed(
            simulation_.SideOf(*static_cast<btCollisionObject*>(a->m_clientObject)),
            simulation_.SideOf(*static_cast<btCollisionObject*>(b->m_clientObject)));
    }

private:
    const Simulation& simulation_;
};

Simulation::Simulation()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)), broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(ToBullet(gravity_));
    // Resting objects keep their boxes; whatever moves is updated explicitly.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

// Objects leave the Bullet world before their proxies are freed, since the world holds plain
// pointers to them. The components may outlive the simulation, so their back pointers are cleared
// too. No exit events are delivered here.
Simulation::~Simulation() {
    for (auto& proxy : colliders_) {
        if (proxy->object) {
            world_->removeCollisionObject(proxy->object.get());
        }
        proxy->collider->proxy_ = nullptr;
        proxy->collider->simulation_ = nullptr;
    }
    for (auto& body : bodies_) {
        if (body->inWorld) {
            world_->removeRigidBody(body->body.get());
        }
        body->rigidbody->proxy_ = nullptr;
        body->rigidbody->simulation_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

// The controller test comes first because a controller has no body, even beneath a Rigidbody, and
// would otherwise count as static. A collider without a body is static.
Motion Simulation::MotionOf(const ColliderProxy& proxy) {
    if (proxy.controller) {
        return Motion::Controller;
    }
    return proxy.body ? proxy.body->motion : Motion::Static;
}

PairSide Simulation::SideOf(const ColliderProxy& proxy) const {
    PairSide side;
    side.object = proxy.owner;
    side.body = proxy.body;
    side.layer = proxy.layer;
    side.motion = MotionOf(proxy);
    side.trigger = proxy.trigger;
    side.active = !proxy.body || proxy.body->detectCollisions;
    return side;
}

// The user index tells which proxy type the user pointer refers to, so the two must be set
// together. An object with neither index stays inactive and pairs with nothing, and so does a body
// without members, which carries just the empty shape.
PairSide Simulation::SideOf(const btCollisionObject& object) const {
    if (object.getUserIndex() == kColliderObject) {
        return SideOf(*static_cast<const ColliderProxy*>(object.getUserPointer()));
    }
    PairSide side;
    side.active = false;
    if (object.getUserIndex() == kBodyObject) {
        const auto& body = *static_cast<const BodyProxy*>(object.getUserPointer());
        side.object = body.object;
        side.body = &body;
        side.layer = body.layer;
        side.motion = body.motion;
        side.active = body.detectCollisions && !body.members.empty();
    }
    return side;
}

// Decides whether two sides may meet. Sides on the same object or the same body never do. A
// trigger pair needs one side that is not static, so a controller can enter a static trigger. A
// solid pair needs a dynamic side, so controller against wall or kinematic against kinematic makes
// no Bullet pair.
bool Simulation::PairAllowed(const PairSide& a, const PairSide& b) const {
    if (!a.active || !b.active || a.object == b.object || (a.body && a.body == b.body) ||
        !LayersCollide(a.layer, b.layer)) {
        return false;
    }
    if (a.trigger || b.trigger) {
        return a.motion != Motion::Static || b.motion != Motion::Static;
    }
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

// Answers with the velocity saved by Step, because the solver has already changed the live one by
// the time contacts are evaluated. For a kinematic body the saved value is the velocity of this
// step's move.
Vector3 Simulation::VelocityBeforeStep(const ColliderProxy& proxy) const {
    if (proxy.controller) {
        return static_cast<const CharacterController*>(proxy.collider)->velocity();
    }
    return proxy.body ? proxy.body->velocityBeforeStep : Vector3(0.0f);
}

void Simulation::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    // Bodies opt out of world gravity in AddBody, so the new value has to be given to each one.
    // Sleeping bodies are woken, as they would otherwise hang where they are until something
    // touched them.
    for (auto& body : bodies_) {
        body->body->setGravity(body->rigidbody->useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
        body->body->activate();
    }
}

void Simulation::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Each layer holds a 32-bit mask of the layers it ignores, so both numbers must lie in 0 to
    // 31. The masks are kept symmetric: ignoring 3 and 5 sets bit 5 in ignore_[3] and bit 3 in
    // ignore_[5]. Existing pairs were filtered under the old masks, hence the refresh of every
    // object in the world.
    const bool was = !LayersCollide(a, b);
    if (was == ignore) {
        return;
    }
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    for (auto& proxy : colliders_) {
        if (proxy->object) {
            RefreshPairs(*proxy->object);
        }
    }
    for (auto& body : bodies_) {
        if (body->inWorld) {
            RefreshPairs(*body->body);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

void Simulation::AddCollider(Collider& collider) {
    // Only records the collider; its shape is built by Place during a sync. colliders_ and
    // watches_ are parallel arrays indexed by slot, so both must grow together. The proxy lives on
    // the heap, which keeps collider.proxy_ valid when the vector reallocates.
    ++structureRevision_;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->owner = collider.gameObject();
    proxy->id = nextId_++;
    proxy->controller = dynamic_cast<const CharacterController*>(&collider) != nullptr;
    proxy->layer = collider.gameObject()->layer();
    proxy->body = FindBody(collider);
    proxy->slot = colliders_.size();
    ColliderWatch watch;
    watch.transform = collider.transform();
    watch.object = collider.gameObject();
    watch.parent = watch.transform->parent();
    watch.layer = proxy->layer;
    collider.proxy_ = proxy.get();
    collider.simulation_ = this;
    colliders_.push_back(std::move(proxy));
    watches_.push_back(watch);
}

void Simulation::RemoveCollider(Collider& collider, bool notify) {
    ++structureRevision_;
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) {
        return;
    }
    // Exits are gathered while the proxy still exists and delivered last, when the collider is
    // unregistered and both arrays agree again, so a handler meets a consistent simulation.
    auto exits = contacts_.Forget(*proxy);
    Detach(*proxy);
    collider.proxy_ = nullptr;
    collider.simulation_ = nullptr;
    // The last entry moves into the freed slot and learns its new index: removing slot 1 of 4 puts
    // the former slot 3 there. watches_ must make the same move, or slots would point at another
    // collider's watch.
    const std::size_t slot = proxy->slot;
    colliders_[slot].swap(colliders_.back());
    colliders_[slot]->slot = slot;
    colliders_.pop_back();
    watches_[slot] = watches_.back();
    watches_.pop_back();
    if (notify) {
        contacts_.Deliver(exits);
    }
}

void Simulation::MarkShapeDirty(Collider& collider) {
    ++structureRevision_;
    if (collider.proxy_) {
        watches_[collider.proxy_->slot].rebuild = true;
    }
}

// Walks up from the collider's own object, so the nearest registered Rigidbody wins. One without a
// proxy is skipped and the search goes on upwards, which RemoveBody depends on.
BodyProxy* Simulation::FindBody(const Collider& collider) const {
    if (dynamic_cast<const CharacterController*>(&collider)) {
        return nullptr;
    }
    for (const SceneObject* object = collider.gameObject(); object; object = object->Parent()) {
        if (const Rigidbody* body = object->GetComponent<Rigidbody>(); body && body->proxy_) {
            return body->proxy_;
        }
    }
    return nullptr;
}

// Detach must run while proxy.body still names the old body, because it edits that body's member
// list. An unchanged owner leaves the shape alone.
void Simulation::Reattach(ColliderProxy& proxy) {
    ++structureRevision_;
    BodyProxy* body = FindBody(*proxy.collider);
    if (body != proxy.body) {
        Detach(proxy);
        proxy.body = body;
    }
}

// Takes the collider out of Bullet but keeps its proxy registered, and flags the watch so that the
// next sync builds it anew.
void Simulation::Detach(ColliderProxy& proxy) {
    ++structureRevision_;
    if (proxy.member) {
        std::erase(proxy.body->members, &proxy);
        // The body's current compound still points at this shape, so the shape is parked in
        // retired until RebuildBody has replaced the compound. Freeing it here would leave a
        // dangling child.
        proxy.body->retired.push_back(std::move(proxy.shape));
        proxy.body->compoundDirty = true;
        proxy.member = false;
    }
    if (proxy.object) {
        // Bodies resting on this object must be found through its contact manifolds, which vanish
        // when it leaves the world. Triggers support nothing, so their removal wakes nobody.
        if (!proxy.trigger) {
            WakeContacts(*proxy.object);
        }
        world_->removeCollisionObject(proxy.object.get());
        proxy.object.reset();
    }
    proxy.shape.reset();
    ColliderWatch& watch = watches_[proxy.slot];
    watch.rebuild = true;
    watch.awake = false;
    watch.followsBody = false;
}

// Creates the body with an empty shape and leaves it outside the world; RebuildBody adds it during
// a sync, once its members are known. Velocities stored on the component carry over, so a body
// that was removed and added again keeps its motion.
void Simulation::AddBody(Rigidbody& rigidbody) {
    ++structureRevision_;
    auto body = std::make_unique<BodyProxy>();
    body->rigidbody = &rigidbody;
    body->transform = rigidbody.transform();
    body->object = rigidbody.gameObject();
    body->layer = rigidbody.gameObject()->layer();
    body->motion = rigidbody.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    body->detectCollisions = rigidbody.detectCollisions();
    body->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, body->empty.get());
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(body.get());
    body->body->setUserIndex(kBodyObject);
    // Without this flag Bullet would overwrite the body's gravity with the world's on every
    // addRigidBody, and useGravity would have no effect.
    body->body->setFlags(body->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->body->setFriction(kFriction);
    body->body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    body->body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    body->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    ApplyTuning(*body);
    body->slot = bodies_.size();
    rigidbody.proxy_ = body.get();
    rigidbody.simulation_ = this;
    bodies_.push_back(std::move(body));
    // Colliders registered earlier may have been static or belonged to a body higher up. Reattach
    // looks up each one again, and those with a nearer body stay where they are.
    for (Collider* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider>()) {
        if (collider->proxy_) {
            Reattach(*collider->proxy_);
        }
    }
}

void Simulation::RemoveBody(Rigidbody& rigidbody) {
    ++structureRevision_;
    BodyProxy* body = rigidbody.proxy_;
    if (!body) {
        return;
    }
    rigidbody.velocity_ = ToEngine(body->body->getLinearVelocity());
    rigidbody.angularVelocity_ = ToEngine(body->body->getAngularVelocity());
    // Clearing the proxy before the loop makes FindBody skip this body, so its colliders go to the
    // next Rigidbody above or become static. The loop must finish before the body is freed, since
    // Detach still writes to it.
    rigidbody.proxy_ = nullptr;
    rigidbody.simulation_ = nullptr;
    for (auto& proxy : colliders_) {
        if (proxy->body == body) {
            Reattach(*proxy);
        }
    }
    if (body->inWorld) {
        WakeContacts(*body->body);
        world_->removeRigidBody(body->body.get());
    }
    const std::size_t slot = body->slot;
    bodies_[slot].swap(bodies_.back());
    bodies_[slot]->slot = slot;
    bodies_.pop_back();
}

void Simulation::ApplyBodySettings(Rigidbody& rigidbody) {
    ++structureRevision_;
    BodyProxy* body = rigidbody.proxy_;
    if (!body) {
        return;
    }
    const Motion motion = rigidbody.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    const bool kindChange = motion != body->motion;
    const bool pairsChange = kindChange || rigidbody.detectCollisions() != body->detectCollisions;
    body->motion = motion;
    body->detectCollisions = rigidbody.detectCollisions();
    if (kindChange) {
        // A kinematic body's velocity is Bullet's record of its last move, not momentum to keep.
        body->body->setLinearVelocity(btVector3(0, 0, 0));
        body->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // A body outside the world needs only its tuning now, because RebuildBody applies the motion
    // kind when it goes in.
    if (!body->inWorld) {
        ApplyTuning(*body);
        return;
    }
    if (kindChange) {
        // Bullet files bodies as moving or fixed when they are added, so a change of kind re-adds.
        world_->removeRigidBody(body->body.get());
        ApplyMotion(*body);
        world_->addRigidBody(body->body.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    } else {
        ApplyMotion(*body);
    }
    // The pair filter reads motion and detectCollisions, so cached pairs are out of date. Triggers
    // and meshes under this body have their own objects and need the same refresh; members are
    // covered by the body's.
    if (pairsChange) {
        RefreshPairs(*body->body);
        for (auto& proxy : colliders_) {
            if (proxy->body == body && proxy->object) {
                RefreshPairs(*proxy->object);
            }
        }
    }
}

void Simulation::MarkBodyDirty(Rigidbody& rigidbody) {
    ++structureRevision_;
    if (rigidbody.proxy_) {
        rigidbody.proxy_->compoundDirty = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Sync

void Simulation::Sync() {
    SyncAll(true);
}

void Simulation::SyncForQuery() {
    // Queries come in bursts (every fire trigger checks in the same pass); between them nothing moved.
    if (Transform::poseRevision() == syncedPoseRevision_ && structureRevision_ == syncedStructureRevision_) {
        return;
    }
    SyncAll(false);
    // The revisions are read after the sync because Detach raises structureRevision_ during it.
    // Values taken beforehand would look stale at the next query and force a needless pass.
    syncedPoseRevision_ = Transform::poseRevision();
    syncedStructureRevision_ = structureRevision_;
}

void Simulation::SyncAll(bool step) {
    for (std::size_t slot = 0; slot < colliders_.size(); ++slot) {
        SyncCollider(slot, step);
    }
    for (auto& body : bodies_) {
        SyncBody(*body, step);
    }
}

// Finds out what changed since the last sync and calls Place only when the shape or its pose needs
// work. Reparenting comes first, since a new body forces a rebuild.
void Simulation::SyncCollider(std::size_t slot, bool step) {
    ColliderWatch& watch = watches_[slot];
    const Transform& transform = *watch.transform;
    // A query between steps only needs poses, and most colliders have not moved since they were
    // last synced; a step also syncs layers, so it looks at every collider.
    if (!step && !watch.rebuild && !watch.awake && transform.poseStamp() <= watch.syncedRevision &&
        transform.parent() == watch.parent) {
        return;
    }
    watch.syncedRevision = Transform::poseRevision();
    if (transform.parent() != watch.parent) {
        watch.parent = transform.parent();
        Reattach(*colliders_[slot]);
    }
    // Layers decide pairs, so only steps need them synced; reading every object's layer would
    // otherwise double the cost of each query.
    if (const int layer = step ? watch.object->layer() : watch.layer; layer != watch.layer) {
        watch.layer = layer;
        ColliderProxy& proxy = *colliders_[slot];
        proxy.layer = layer;
        if (proxy.object) {
            RefreshPairs(*proxy.object);
        }
    }
    const Matrix4& matrix = transform.localToWorldMatrix();
    if (!watch.rebuild) {
        if (SameBits(matrix, watch.placedMatrix)) {
            if (watch.awake) {
                // A static that moved stayed awake for one step to meet sleeping bodies; it rests again.
                watch.awake = false;
                colliders_[slot]->object->forceActivationState(ISLAND_SLEEPING);
            }
            return;
        }
        // A collider on the body's own object keeps its offset within the compound however the
        // body moves, so noting the new matrix is enough. A changed scale alters the shape itself
        // and falls through to Place.
        if (watch.followsBody && SameBits(transform.lossyScale(), watch.placedScale)) {
            watch.placedMatrix = matrix;
            return;
        }
    }
    Place(*colliders_[slot], watch, matrix);
}

void Simulation::Place(ColliderProxy& proxy, ColliderWatch& watch, const Matrix4& matrix) {
    Collider& collider = *proxy.collider;
    const Transform& transform = *watch.transform;
    const PlacedShape placed = PlaceShape(collider.geometry(), transform);
    const Vector3 scale = transform.lossyScale();
    // A switch between valid and invalid placement also rebuilds. A collider that stays invalid
    // has no shape and does not match this test, so the warning below is not repeated each time it
    // moves.
    const bool rebuild =
        watch.rebuild || !SameBits(scale, watch.placedScale) || placed.valid != bool(proxy.shape);
    const btTransform pose = ToBullet(placed.origin, placed.rotation);
    if (rebuild) {
        Detach(proxy);
        // Must follow Detach, which sets this flag; clearing it earlier would cause a rebuild at
        // each sync.
        watch.rebuild = false;
        watch.placedMatrix = matrix;
        watch.placedScale = scale;
        proxy.trigger = collider.isTrigger() && !proxy.controller;
        proxy.mesh = placed.kind == ColliderGeometry::Kind::Mesh;
        proxy.shape = BulletShape::Build(placed);
        if (!proxy.shape) {
            Log::Warning("{} has a degenerate size, scale or pose and takes no part in physics",
                         collider.Describe());
            return;
        }
        // Triggers and meshes stay out of the compound even under a body. They become separate
        // objects moved from their transforms, while MotionOf still reports the body's motion for
        // pairing.
        if (proxy.body && !proxy.trigger && !proxy.mesh) {
            proxy.member = true;
            proxy.body->members.push_back(&proxy);
            proxy.body->compoundDirty = true;
            watch.followsBody = watch.object == proxy.body->object;
        } else {
            BuildStandalone(proxy, pose);
            watch.awake = !proxy.controller;
        }
        return;
    }
    watch.placedMatrix = matrix;
    if (!proxy.shape) {
        return;
    }
    if (proxy.member) {
        BodyProxy& body = *proxy.body;
        // The offset is taken between transforms, so it is right even before SyncBody moves the
        // Bullet body. With an unrotated body at x = 10 and the collider at 12 it is 2, and stays
        // 2 if both move by 1. NearlySame then drops rounding noise that would keep waking the
        // body.
        const btTransform child = BodyFrame(body).inverse() * pose;
        if (!body.compoundDirty && !NearlySame(child, proxy.childPose)) {
            // Compound children are added in the order of members, and a change to that list sets
            // compoundDirty, so here the member index is also the child index.
            const auto index =
                std::find(body.members.begin(), body.members.end(), &proxy) - body.members.begin();
            body.compound->updateChildTransform(static_cast<int>(index), child, true);
            proxy.childPose = child;
            body.body->activate();
        }
        return;
    }
    proxy.object->setWorldTransform(pose);
    // Automatic box updates for resting objects are switched off in the constructor, so the
    // broadphase learns of the move only through this call.
    world_->updateSingleAabb(proxy.object.get());
    if (!proxy.controller) {
        // Bullet skips a pair when both objects are inactive, so a moved static has to be active
        // to meet a sleeping body.
        proxy.object->forceActivationState(ACTIVE_TAG);
        watch.awake = true;
        if (!proxy.trigger) {
            WakeAround(*proxy.object);
        }
    }
}

void Simulation::BuildStandalone(ColliderProxy& proxy, const btTransform& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&proxy.shape->shape());
    object->setWorldTransform(pose);
    int flags =
        proxy.controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    // The pointer, index and proxy fields must be set before AddToWorld, because the pair filter
    // may read them as soon as the object enters the broadphase. The object also refers to
    // proxy.shape without owning it, so the shape has to outlive it.
    object->setUserPointer(&proxy);
    object->setUserIndex(kColliderObject);
    object->setFriction(kFriction);
    object->forceActivationState(proxy.controller ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    proxy.object = std::move(object);
    AddToWorld(*proxy.object);
    if (!proxy.trigger && !proxy.controller) {
        WakeAround(*proxy.object);
    }
}

void Simulation::SyncBody(BodyProxy& body, bool step) {
    const Transform& transform = *body.transform;
    if (const int layer = step ? body.object->layer() : body.layer; layer != body.layer) {
        body.layer = layer;
        if (body.inWorld) {
            RefreshPairs(*body.body);
        }
    }
    const Matrix4& matrix = transform.localToWorldMatrix();
    // WriteBack stores the matrix it produces, so a difference here means that something other
    // than the simulation moved the transform.
    const bool moved = !SameBits(matrix, body.placedMatrix);
    if (moved || body.compoundDirty) {
        body.placedMatrix = matrix;
        if (!IsFinite(transform.position()) || !IsFinite(transform.rotation())) {
            // Bullet cannot hold a body at a non-finite pose; it waits outside until the pose is sane.
            if (moved) {
                Log::Warning("{} has a non-finite pose and takes no part in physics",
                             body.rigidbody->Describe());
            }
            if (body.inWorld) {
                WakeContacts(*body.body);
                world_->removeRigidBody(body.body.get());
                body.inWorld = false;
            }
            // Keeps the body marked for RebuildBody, which is what puts it back into the world
            // once the pose is finite.
            body.compoundDirty = true;
            return;
        }
        if (body.compoundDirty) {
            RebuildBody(body);
        } else {
            Teleport(*body.body, BodyFrame(body));
            world_->updateSingleAabb(body.body.get());
            body.body->activate();
        }
    }
    // Requested moves are applied only in a step and then cleared; for a body outside the world
    // they stay pending. A missing half comes from the transform, so moving the position alone
    // keeps the rotation. The transform itself follows in WriteBack, through movedThisStep.
    if (step && body.inWorld && (body.movePosition || body.moveRotation)) {
        const Vector3 position = body.movePosition.value_or(transform.position());
        const Quaternion rotation = glm::normalize(body.moveRotation.value_or(transform.rotation()));
        body.movePosition.reset();
        body.moveRotation.reset();
        const btTransform frame = ToBullet(position + rotation * body.centerOfMass, rotation);
        if (body.motion == Motion::Kinematic) {
            // Leaving the interpolation pose behind lets Bullet derive the sweep's velocity.
            body.body->setWorldTransform(frame);
        } else {
            Teleport(*body.body, frame);
        }
        body.body->activate();
        body.movedThisStep = true;
    }
}

// Bullet places a body at its centre of mass, so the offset is rotated into world space and added
// to the position. WriteBack does the reverse.
btTransform Simulation::BodyFrame(const BodyProxy& body) const {
    const Transform& transform = *body.transform;
    const Quaternion rotation = transform.rotation();
    return ToBullet(transform.position() + rotation * body.centerOfMass, rotation);
}

// Rebuilds the compound from the current members and puts the body back into the world. The body
// is taken out first because its shape, mass and motion kind are all set again, and its neighbours
// are woken while their manifolds still exist.
void Simulation::RebuildBody(BodyProxy& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = *body.transform;
    if (body.inWorld) {
        WakeContacts(*body.body);
        world_->removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    std::vector<PlacedShape> placed;
    placed.reserve(body.members.size());
    for (const ColliderProxy* member : body.members) {
        placed.push_back(PlaceShape(member->collider->geometry(), *member->collider->transform()));
    }
    // An explicit centre of mass wins. Otherwise it is the average of the member centres weighted
    // by volume, as if density were uniform: volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
    // With no volume it falls back to the object's origin.
    if (rigidbody.centerOfMass_) {
        body.centerOfMass = *rigidbody.centerOfMass_;
    } else {
        Vector3 weighted(0.0f);
        float volume = 0.0f;
        for (const PlacedShape& shape : placed) {
            const float v = ShapeVolume(shape);
            weighted += glm::inverse(rotation) * (shape.origin - position) * v;
            volume += v;
        }
        body.centerOfMass = volume > 0.0f ? weighted / volume : Vector3(0.0f);
    }
    const btTransform frame = ToBullet(position + rotation * body.centerOfMass, rotation);
    const btTransform toBody = frame.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.members.size()));
    for (std::size_t i = 0; i < body.members.size(); ++i) {
        ColliderProxy& member = *body.members[i];
        member.childPose = toBody * ToBullet(placed[i].origin, placed[i].rotation);
        compound->addChildShape(member.childPose, &member.shape->shape());
    }
    // The body must point at its new shape before the old compound is released, and the retired
    // shapes go last because the old compound referred to them.
    body.body->setCollisionShape(body.members.empty() ? static_cast<btCollisionShape*>(body.empty.get())
                                                      : compound.get());
    body.compound = std::move(compound);
    body.retired.clear();
    Teleport(*body.body, frame);
    body.placedMatrix = transform.localToWorldMatrix();
    body.compoundDirty = false;
    // Motion flags and mass must be in place before addRigidBody, which sorts the body by them.
    ApplyMotion(body);
    world_->addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
}

void Simulation::ApplyMotion(BodyProxy& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bullet = *body.body;
    int flags = bullet.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.motion == Motion::Kinematic) {
        bullet.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass gives the body infinite inertia, so contacts cannot push it.
        bullet.setMassProps(0.0f, btVector3(0, 0, 0));
        bullet.setLinearVelocity(btVector3(0, 0, 0));
        bullet.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet does not track the movement of a sleeping kinematic body, so this one is never
        // allowed to sleep.
        bullet.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bullet.setCollisionFlags(flags);
        const float mass = rigidbody.mass();
        // Used when the body has no members. Bullet treats zero inertia as unable to turn, so some
        // value is needed; 0.1 * mass equals a solid sphere of radius 0.5, as 0.4 * 0.25 = 0.1.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        // Bullet approximates a compound's inertia by its bounding box, so a single member is
        // asked directly and a lone sphere turns like a sphere.
        if (body.members.size() == 1) {
            body.members.front()->shape->shape().calculateLocalInertia(mass, inertia);
        } else if (!body.members.empty()) {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        bullet.setMassProps(mass, inertia);
        // A body that was kinematic still carries the no-sleep state, which activate does not
        // clear; without the forced change it would never come to rest.
        if (bullet.getActivationState() == DISABLE_DEACTIVATION) {
            bullet.forceActivationState(ACTIVE_TAG);
        }
        bullet.activate(true);
    }
    ApplyTuning(body);
    bullet.updateInertiaTensor();
}

// Applies constraints, drag and gravity without touching mass or motion kind, so it also works on
// a body outside the world. With X frozen, a velocity of (3, 1, 0) becomes (0, 1, 0).
void Simulation::ApplyTuning(BodyProxy& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bullet = *body.body;
    const btVector3 linear = LinearFactor(rigidbody.constraints());
    const btVector3 angular = AngularFactor(rigidbody.constraints());
    bullet.setLinearFactor(linear);
    bullet.setAngularFactor(angular);
    // Bullet's factors only scale forces; motion already under way along a frozen axis stops here.
    bullet.setLinearVelocity(bullet.getLinearVelocity() * linear);
    bullet.setAngularVelocity(bullet.getAngularVelocity() * angular);
    bullet.setDamping(DampingFromDrag(rigidbody.drag()), DampingFromDrag(rigidbody.angularDrag()));
    bullet.setGravity(rigidbody.useGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Stepping

void Simulation::Step(float seconds) {
    ++structureRevision_;
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    Sync();
    for (auto& body : bodies_) {
        if (!body->inWorld) {
            continue;
        }
        btRigidBody& bullet = *body->body;
        body->velocityBeforeStep = ToEngine(bullet.getLinearVelocity());
        // Adds the gathered angular acceleration as a velocity change: 10 rad/s² over 0.02 s adds
        // 0.2 rad/s, and the angular factor removes frozen axes. It is cleared after one step and
        // has to be requested again.
        if (body->motion == Motion::Dynamic && body->angularAcceleration != Vector3(0.0f)) {
            bullet.setAngularVelocity(bullet.getAngularVelocity() +
                                      ToBullet(body->angularAcceleration * seconds) *
                                          bullet.getAngularFactor());
            bullet.activate();
        }
        body->angularAcceleration = Vector3(0.0f);
    }
    // Zero substeps makes Bullet advance once by exactly this time, with no accumulator and no
    // interpolated poses.
    world_->stepSimulation(seconds, 0, seconds);
    for (auto& body : bodies_) {
        // A kinematic body's velocity is only known once Bullet has seen this step's move.
        if (body->inWorld && body->motion == Motion::Kinematic) {
            body->velocityBeforeStep = ToEngine(body->body->getLinearVelocity());
        }
    }
    // Transforms are updated before contact events go out, so handlers read the poses of this
    // step.
    WriteBack();
    const auto events = contacts_.Update(*dispatcher_, *this);
    contacts_.Deliver(events);
}

void Simulation::WriteBack() {
    for (auto& body : bodies_) {
        const bool moved = body->movedThisStep;
        body->movedThisStep = false;
        // Sleeping bodies have not moved and are skipped, which leaves their transforms' pose
        // stamps alone. Kinematic bodies are written only after a requested move.
        if (!body->inWorld || !(moved || (body->motion == Motion::Dynamic && body->body->isActive()))) {
            continue;
        }
        const btTransform& frame = body->body->getWorldTransform();
        const Quaternion rotation = ToEngine(frame.getRotation());
        const Vector3 position = ToEngine(frame.getOrigin()) - rotation * body->centerOfMass;
        // A non-finite result is not written, so the transform keeps its last good pose.
        if (!IsFinite(position) || !IsFinite(rotation)) {
            continue;
        }
        Transform& transform = *body->transform;
        transform.SetPositionAndRotation(position, rotation);
        // Recording the matrix marks this pose as the simulation's own. Otherwise the next
        // SyncBody would take it for an outside move, teleport the body and keep it awake.
        body->placedMatrix = transform.localToWorldMatrix();
    }
}

// ---------------------------------------------------------------------------------------------
// Bullet helpers

void Simulation::AddToWorld(btCollisionObject& object) {
    // The group and mask place no limit of their own, as PairFilter takes over that decision.
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Recreates the broadphase proxy, which drops the cached pairs and runs the filter on new ones. An
// object outside the world has no handle and gets filtered when it is added.
void Simulation::RefreshPairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) {
        world_->refreshBroadphaseProxy(&object);
    }
}

// Wakes dynamic objects that share a contact manifold with this one. It scans every manifold in
// the world, so the cost grows with the number of contacts, and it must run before the object is
// removed.
void Simulation::WakeContacts(const btCollisionObject& object) {
    for (int i = 0, count = dispatcher_->getNumManifolds(); i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = manifold->getBody0() == &object   ? manifold->getBody1()
                                         : manifold->getBody1() == &object ? manifold->getBody0()
                                                                           : nullptr;
        if (other && !other->isStaticOrKinematicObject()) {
            const_cast<btCollisionObject*>(other)->activate();
        }
    }
}

// Wakes dynamic bodies whose broadphase boxes overlap this object's current box. It serves objects
// just added or moved, which have no manifolds yet for WakeContacts to find.
void Simulation::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeCallback wake;
    broadphase_->aabbTest(lo, hi, wake);
}

} // namespace engine::detail
