/*
 * Enforces a fixed distance in two stages per physics step, first correcting the position and then
 * removing velocity along the link.
 */
#include "game/firefighter/DistanceJoint3D.h"

#include "engine/core/Clock.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

namespace game {

void DistanceJoint3D::Awake() {
    body = GetComponent<engine::Rigidbody>();
}

void DistanceJoint3D::Start() {
    if (DetermineDistanceOnStart && ConnectedRigidbody) {
        Distance = engine::VectorMath::Distance(body->position(), ConnectedRigidbody->position());
    }
}

void DistanceJoint3D::FixedUpdate() {
    engine::Rigidbody& own = *body;
    const engine::Vector3 connection = own.position() - ConnectedRigidbody->position();
    const float length = glm::length(connection);
    // At zero length there is no direction to correct along. Otherwise, with Distance 2 and length
    // 2.5, the body moves 0.5 towards the anchor.
    if (length > 0.0f) {
        own.SetPosition(own.position() + (Distance - length) * (connection / length));
    }
    // The added connection is purely radial, so subtracting the projection below cancels it again.
    const engine::Vector3 target = connection + (own.velocity() + engine::Physics::gravity() * Spring);
    const engine::Vector3 along = length > 0.0f
                                      ? connection * (glm::dot(target, connection) / (length * length))
                                      : engine::Vector3(0.0f);
    own.SetVelocity((target - along) / (1.0f + Damper * engine::Time::fixedDeltaTime()));
}

} // namespace game
