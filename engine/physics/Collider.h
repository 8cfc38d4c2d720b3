#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class Rigidbody;

namespace detail {
class Simulation;
struct ColliderProxy;
} // namespace detail

/// Base of every shape that takes part in physics. An enabled collider on an active object is in the
/// physics world; a disabled one, or one on an inactive object, takes no part in contacts, triggers
/// or queries. It moves with its object's Transform and is scaled by the object's lossy scale. With
/// a Rigidbody on the object or a parent it is part of that body; otherwise it is static.
/// Degenerate shapes (zero or negative sizes, a zero scale, a non-finite pose) take no part either.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of stopping bodies.
    bool isTrigger() const { return isTrigger_; }
    /// Switches at run time; overlaps that were in progress end with an exit callback at the next step.
    void SetIsTrigger(bool trigger);

    /// World-space box around the collider at its Transform's current pose.
    Bounds bounds() const;
    /// The point of the collider nearest to `position`; `position` itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    /// The point of bounds() nearest to `position`.
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    /// The Rigidbody this collider moves with (on its object or the nearest parent), or null.
    Rigidbody* attachedRigidbody() const;

    /// The shape in local space, before scale.
    virtual ColliderGeometry geometry() const = 0;

    /// Joins and leaves the physics world.
    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Subclasses call this after changing a value that geometry() reports; the shape is rebuilt
    /// before the next step or query.
    void GeometryChanged();

private:
    friend class detail::Simulation;
    friend class CharacterController;

    detail::Simulation* simulation_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
    bool isTrigger_ = false;
};

} // namespace engine
