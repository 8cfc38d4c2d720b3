/*
 * Stores a body's settings on the component and forwards them to Bullet through the simulation
 * while the body is registered. Setters write the member first and then hand over the whole
 * component, so one call carries every setting and an unregistered body simply keeps its values.
 * Nothing here assigns simulation_ or proxy_: the befriended Simulation sets them, and both may be
 * null. Forces and velocities go straight to the Bullet body, whereas position and rotation go
 * through the Transform, and move targets wait on the proxy.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/Simulation.h"

#include <cmath>

namespace engine {
namespace {

using detail::IsFinite;
using detail::ToBullet;
using detail::ToEngine;

// Logs as well as tests. Callers put it first in their conditions, so a bad vector is reported
// even when the body is kinematic or has no proxy and the call would do nothing anyway.
bool Finite(const Rigidbody& body, const Vector3& value, const char* what) {
    if (!IsFinite(value)) {
        Log::Error("Rigidbody on '{}': {} must be finite", body.name(), what);
        return false;
    }
    return true;
}

} // namespace

// Covers a component that is destroyed while still registered, which would otherwise leave the
// simulation with a dangling pointer.
Rigidbody::~Rigidbody() {
    if (simulation_) {
        simulation_->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    World::Current().Service<PhysicsWorld>().simulation().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (simulation_) {
        simulation_->RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Zero must be refused because Bullet treats a body of mass 0 as static. A refused value
    // leaves the old mass in place, so mass_ is positive at all times.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Rigidbody on '{}': mass {} must be finite and above 0", name(), mass);
        return;
    }
    mass_ = mass;
    if (simulation_) {
        simulation_->ApplyBodySettings(*this);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ != kinematic) {
        isKinematic_ = kinematic;
        if (simulation_) {
            simulation_->ApplyBodySettings(*this);
        }
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (simulation_) {
        simulation_->ApplyBodySettings(*this);
    }
}

void Rigidbody::SetDrag(float drag) {
    // NaN and infinity become 0 without a log line, as do negative values: -2 gives 0, 0.5 stays
    // 0.5.
    drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (simulation_) {
        simulation_->ApplyBodySettings(*this);
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (simulation_) {
        simulation_->ApplyBodySettings(*this);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (simulation_) {
        simulation_->ApplyBodySettings(*this);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    detectCollisions_ = detect;
    if (simulation_) {
        simulation_->ApplyBodySettings(*this);
    }
}

// The live Bullet value wins while a proxy exists, since gravity and contacts change it; velocity_
// holds only what was last stored on the component.
Vector3 Rigidbody::velocity() const {
    return proxy_ ? ToEngine(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Finite(*this, velocity, "velocity") || isKinematic_) {
        return;
    }
    velocity_ = velocity;
    if (proxy_) {
        // setLinearVelocity does not apply the linear factor itself, so frozen axes are masked
        // here: (2, 3, 4) with factor (1, 0, 1) becomes (2, 0, 4). velocity_ keeps the unmasked
        // vector.
        proxy_->body->setLinearVelocity(ToBullet(velocity) * proxy_->body->getLinearFactor());
        proxy_->body->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? ToEngine(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!Finite(*this, velocity, "angular velocity") || isKinematic_) {
        return;
    }
    angularVelocity_ = velocity;
    if (proxy_) {
        proxy_->body->setAngularVelocity(ToBullet(velocity) * proxy_->body->getAngularFactor());
        proxy_->body->activate();
    }
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (Finite(*this, position, "position")) {
        transform()->SetPosition(position);
    }
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    // A quaternion of near-zero length has no direction to normalise, so it describes no rotation
    // and is refused.
    if (IsFinite(rotation) &&
        glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)) > 1e-6f) {
        transform()->SetRotation(rotation);
    } else {
        Log::Error("Rigidbody on '{}': rotation must be finite and non-zero", name());
    }
}

// An explicit centre wins, registered or not. Otherwise an unregistered body reports the local
// origin, and a registered one reads the proxy, which relies on proxy_ being set whenever
// simulation_ is.
Vector3 Rigidbody::centerOfMass() const {
    if (centerOfMass_) {
        return *centerOfMass_;
    }
    if (!simulation_) {
        return Vector3(0.0f);
    }
    // Colliders added since the last step only count once the body is rebuilt.
    simulation_->SyncForQuery();
    return proxy_->centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    if (Finite(*this, localPoint, "centre of mass")) {
        centerOfMass_ = localPoint;
        if (simulation_) {
            simulation_->MarkBodyDirty(*this);
        }
    }
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (simulation_) {
        simulation_->MarkBodyDirty(*this);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // The local point is rotated and shifted but not scaled, so it counts as metres along the
    // object's axes.
    return position() + rotation() * centerOfMass();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(*this, force, "force") || !proxy_ || isKinematic_) {
        return;
    }
    btRigidBody& body = *proxy_->body;
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's division by it: 3 m/s² on a 2 kg body becomes 6 N,
        // which again accelerates it by 3.
        body.applyCentralForce(ToBullet(force * mass_));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        // Adds to the velocity directly, so mass plays no part; the linear factor is applied by
        // hand because setLinearVelocity does not.
        body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
        break;
    }
    body.activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(*this, torque, "torque") || !proxy_ || isKinematic_) {
        return;
    }
    btRigidBody& body = *proxy_->body;
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(ToBullet(torque));
        break;
    case ForceMode::Acceleration:
        // Turning an angular acceleration into a torque takes the inertia tensor, not just the
        // mass, so the value is summed on the proxy instead. Repeated calls add up.
        proxy_->angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(ToBullet(torque));
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque) * body.getAngularFactor());
        break;
    }
    body.activate();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Finite(*this, force, "force") || !Finite(*this, position, "force position") || !proxy_ ||
        isKinematic_) {
        return;
    }
    btRigidBody& body = *proxy_->body;
    // Bullet expects the offset from the centre of mass in world axes, not a world point. A force
    // through the centre has a zero arm and causes no spin.
    const btVector3 arm = ToBullet(position) - body.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        body.applyForce(ToBullet(force), arm);
        break;
    case ForceMode::Acceleration:
        body.applyForce(ToBullet(force * mass_), arm);
        break;
    case ForceMode::Impulse:
        body.applyImpulse(ToBullet(force), arm);
        break;
    case ForceMode::VelocityChange:
        // With mass 2 and a change of 3 m/s the impulse is 6, so the centre gains 3 m/s whatever
        // the mass. The spin still depends on the arm and the inertia.
        body.applyImpulse(ToBullet(force * mass_), arm);
        break;
    }
    body.activate();
}

// Adds the spin's share, angular velocity × arm, to the linear velocity: turning at 2 rad/s about
// z, a point 1 m along x gains 2 m/s along y. Without a proxy, or for a non-finite point, only the
// linear velocity is returned.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!proxy_ || !IsFinite(worldPoint)) {
        return velocity();
    }
    const btRigidBody& body = *proxy_->body;
    return ToEngine(body.getVelocityInLocalPoint(ToBullet(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Finite(*this, position, "move target")) {
        return;
    }
    if (proxy_) {
        // Only records the target, so a later call before the step replaces it. Without a proxy
        // there is no step to wait for, and the Transform moves at once.
        proxy_->movePosition = position;
    } else {
        transform()->SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!IsFinite(rotation) ||
        glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)) <= 1e-6f) {
        Log::Error("Rigidbody on '{}': move rotation must be finite and non-zero", name());
        return;
    }
    if (proxy_) {
        // Normalised here so that the stored target is a unit quaternion; the length check above
        // keeps this from dividing by almost zero.
        proxy_->moveRotation = glm::normalize(rotation);
    } else {
        transform()->SetRotation(rotation);
    }
}

void Rigidbody::Sleep() {
    if (proxy_ && !isKinematic_) {
        btRigidBody& body = *proxy_->body;
        // Velocities are cleared first, or the body would resume its old motion on waking.
        // forceActivationState sets the state even where setActivationState would decline.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (proxy_) {
        // The true argument forces activation; a plain activate() skips static and kinematic
        // bodies.
        proxy_->body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    // A body outside the Bullet world is reported as awake, whatever activation state it still
    // carries.
    return proxy_ && proxy_->inWorld && proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace engine
