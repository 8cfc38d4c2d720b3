#pragma once

#include "engine/math/Types.h"
#include "engine/physics/ContactPoint.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// What a collision callback learns about the other side. Valid during the callback only.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's attached body, or null.
    Rigidbody* rigidbody = nullptr;
    /// The other body's object when there is a body, else the other collider's object.
    SceneObject* gameObject = nullptr;
    /// The transform of `gameObject`.
    Transform* transform = nullptr;
    /// Contacts of this step; empty in exit callbacks.
    std::vector<ContactPoint> contacts;
    /// Velocity of the other side minus this side's, in m/s, taken before the step resolved the
    /// contact (so an impact reports its approach speed).
    Vector3 relativeVelocity{0.0f};
    /// Total impulse the step applied to this side to resolve the contact, in N·s.
    Vector3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Raises std::out_of_range (caught and logged like any callback error) for a bad index.
    const ContactPoint& GetContact(int index) const;
};

} // namespace engine
