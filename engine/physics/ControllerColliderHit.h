#pragma once

#include "engine/math/Types.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// A collider that a character controller touched during one Move. Valid during the callback only.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    /// The touched collider's attached body, or null.
    Rigidbody* rigidbody = nullptr;
    /// The touched collider's object and transform.
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// World point of contact on the touched surface.
    Vector3 point{0.0f};
    /// Unit surface normal at the point, facing the controller.
    Vector3 normal{0.0f};
    /// Unit direction of the Move call's motion (zero for a zero motion).
    Vector3 moveDirection{0.0f};
    /// Length of the Move call's motion in metres.
    float moveLength = 0.0f;
};

} // namespace engine
