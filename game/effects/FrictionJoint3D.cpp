/*
 * Scales both velocities down each physics step; with `Friction` 0.1, a speed of 10 becomes 9,
 * then 8.1.
 */
#include "game/effects/FrictionJoint3D.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void FrictionJoint3D::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
}

void FrictionJoint3D::FixedUpdate() {
    const float keep = 1.0f - Friction;
    body_->SetVelocity(body_->velocity() * keep);
    body_->SetAngularVelocity(body_->angularVelocity() * keep);
}

} // namespace game
