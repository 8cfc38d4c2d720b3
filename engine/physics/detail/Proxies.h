#pragma once

#include "engine/math/Types.h"
#include "engine/physics/detail/BulletShape.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace engine

namespace engine::detail {

/// How a collider moves, which decides the pairs it takes part in.
enum class Motion { Static, Kinematic, Dynamic, Controller };

/// What a Bullet object's user index says its user pointer is.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

struct BodyProxy;

/// The simulation's record of one registered collider. A solid convex collider of a body is a child
/// shape of the body's compound ("member"); every other collider has its own Bullet object.
struct ColliderProxy {
    Collider* collider = nullptr;
    const SceneObject* owner = nullptr;
    /// Registration number: stable, never reused, orders pairs and results.
    std::uint64_t id = 0;
    bool controller = false;
    bool trigger = false;
    bool mesh = false;
    /// The object's layer at the last sync.
    int layer = 0;
    BodyProxy* body = nullptr;
    bool member = false;
    /// Null while the shape is degenerate.
    std::unique_ptr<BulletShape> shape;
    std::unique_ptr<btCollisionObject> object;
    /// Member: child pose in the body frame.
    btTransform childPose = btTransform::getIdentity();
    /// Index in the simulation's collider list and watch list.
    std::size_t slot = 0;
};

/// What the per-step sync compares for one collider, kept in one contiguous list so that checking
/// thousands of resting colliders costs little more than reading their Transforms.
struct ColliderWatch {
    const Transform* transform = nullptr;
    const SceneObject* object = nullptr;
    /// The parent the attachment was resolved under.
    const Transform* parent = nullptr;
    int layer = 0;
    /// The shape must be rebuilt and rehomed at the next sync.
    bool rebuild = true;
    /// A standalone static that moved and was woken for one step.
    bool awake = false;
    /// A member on its body's own object: it moves with the body, only its scale matters.
    bool followsBody = false;
    /// The pose revision when the collider was last synced: a later stamp on the Transform means
    /// it may have moved.
    unsigned long long syncedRevision = 0;
    /// The Transform's matrix and scale when the collider was last placed.
    Matrix4 placedMatrix{0.0f};
    Vector3 placedScale{0.0f};
};

/// The simulation's record of one registered Rigidbody: a Bullet body whose compound holds the
/// members, and the followers (triggers, meshes) that move with it.
struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    const SceneObject* object = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderProxy*> members;
    /// Shapes of former members that the current compound may still point at.
    std::vector<std::unique_ptr<BulletShape>> retired;
    bool compoundDirty = true;
    bool inWorld = false;
    Motion motion = Motion::Dynamic;
    bool detectCollisions = true;
    int layer = 0;
    /// Body-frame offset from the object's origin, in the object's rotated frame (metres).
    Vector3 centerOfMass{0.0f};
    Matrix4 placedMatrix{0.0f};
    Vector3 velocityBeforeStep{0.0f};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movedThisStep = false;
    Vector3 angularAcceleration{0.0f};
    std::size_t slot = 0;
};

/// The collider behind a Bullet object and, for compounds, the child index; null for objects that
/// are not ours (query probes) or stale indices.
inline ColliderProxy* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object) {
        return nullptr;
    }
    if (object->getUserIndex() == kColliderObject) {
        return static_cast<ColliderProxy*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kBodyObject) {
        auto* body = static_cast<BodyProxy*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->members.size()) {
            return body->members[static_cast<std::size_t>(childIndex)];
        }
    }
    return nullptr;
}

} // namespace engine::detail
