#pragma once

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a ray cast or sweep. The pointers are valid for the current frame; keep a Ref to
/// hold on to them longer.
struct RaycastHit {
    /// World point of contact. For a sweep that starts inside a collider: that collider's point
    /// closest to the sweep origin.
    Vector3 point{0.0f};
    /// Unit surface normal at the point, facing the caster.
    Vector3 normal{0.0f};
    /// Metres travelled along the cast direction to the hit; 0 for sweeps starting inside.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The collider's attached body, or null.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when there is a body, else the collider's.
    Transform* transform = nullptr;
};

} // namespace engine
