/*
 * Ties a collider to the simulation and answers shape questions at its current pose. Enabling
 * registers it with the current world's simulation; simulation_, null by default, then decides
 * whether shape changes and removal have anyone to tell. Bounds and nearest points bypass the
 * simulation and place geometry() at the live Transform, so they need no registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

Collider::~Collider() {
    // Derived parts are already destroyed here, so nothing reached from this call may use
    // geometry(), which is pure virtual at this level.
    if (simulation_) {
        simulation_->RemoveCollider(*this, false);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        GeometryChanged();
    }
}

void Collider::GeometryChanged() {
    if (simulation_) {
        simulation_->MarkShapeDirty(*this);
    }
}

Bounds Collider::bounds() const {
    return detail::ShapeBounds(detail::PlaceShape(geometry(), *transform()));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return detail::ClosestPointOnShape(detail::PlaceShape(geometry(), *transform()), position);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_) {
        // While a proxy exists its body is the answer, even when null; the hierarchy search serves
        // only colliders without one.
        return proxy_->body ? proxy_->body->rigidbody : nullptr;
    }
    // Character controllers never join a body.
    return dynamic_cast<const CharacterController*>(this) ? nullptr : GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    World::Current().Service<PhysicsWorld>().simulation().AddCollider(*this);
}

void Collider::OnDisable() {
    if (simulation_) {
        simulation_->RemoveCollider(*this, true);
    }
}

} // namespace engine
