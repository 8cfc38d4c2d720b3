/*
 * Moves an upright capsule through the physics world on request. Move places the capsule, lets a
 * CharacterMotor resolve the motion against the colliders its filter accepts, writes the result to
 * the transform and then tells handlers what was touched. SimpleMove builds a motion from a
 * horizontal speed and a fall speed kept between calls, and hands it to Move. Position, velocity
 * and collision flags are stored before handlers run, so they see the finished move.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/CharacterMotor.h"
#include "engine/physics/detail/EventDelivery.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool PositiveLength(const CharacterController& controller, float value, const char* what) {
    // NaN would slip past the value test alone, because comparing it with 0 gives false.
    if (!std::isfinite(value) || value <= 0.0f) {
        Log::Error("CharacterController on '{}': {} {} must be finite and above 0", controller.name(), what,
                   value);
        return false;
    }
    return true;
}

} // namespace

void CharacterController::SetHeight(float height) {
    if (PositiveLength(*this, height, "height")) {
        height_ = height;
        GeometryChanged();
    }
}

void CharacterController::SetRadius(float radius) {
    if (PositiveLength(*this, radius, "radius")) {
        radius_ = radius;
        GeometryChanged();
    }
}

void CharacterController::SetCenter(const Vector3& center) {
    if (!detail::IsFinite(center)) {
        Log::Error("CharacterController on '{}': center must be finite", name());
        return;
    }
    center_ = center;
    GeometryChanged();
}

ColliderGeometry CharacterController::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    // A height below the diameter becomes a sphere: radius 0.6 and height 1 give 1.2.
    shape.height = std::max(height_, 2.0f * radius_);
    shape.direction = 1;
    shape.upright = true;
    return shape;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!simulation_ || !proxy_ || !detail::IsFinite(motion)) {
        return CollisionFlags::None;
    }
    const float length = glm::length(motion);
    // The tiny motion is dropped and not saved up for the next call; collisionFlags_ keeps its
    // earlier value.
    if (length < minMoveDistance) {
        velocity_ = Vector3(0.0f);
        return CollisionFlags::None;
    }
    detail::Simulation& simulation = *simulation_;
    simulation.SyncForQuery();
    Transform& own = *transform();
    const detail::PlacedShape placed = detail::PlaceShape(geometry(), own);
    if (!placed.valid || !proxy_->shape) {
        return CollisionFlags::None;
    }

    detail::MotorShape shape;
    shape.shape = static_cast<btConvexShape*>(&proxy_->shape->shape());
    shape.skin = std::clamp(skinWidth, 0.001f, placed.radius * 0.5f);
    shape.walkableCos = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    shape.stepOffset = Mathf::Clamp(stepOffset, 0.0f, 2.0f * (placed.radius + placed.halfSegment));
    const detail::ColliderProxy* self = proxy_;
    const int layer = gameObject()->layer();
    // Colliders below this object are left out so that the character does not block itself, as are
    // triggers, layers that do not collide and bodies with detection turned off.
    auto blocks = [&](const detail::ColliderProxy& other) {
        return &other != self && !other.trigger && simulation.LayersCollide(other.owner->layer(), layer) &&
               !other.collider->transform()->IsChildOf(&own) &&
               (!other.body || other.body->rigidbody->detectCollisions());
    };
    detail::CharacterMotor motor(simulation.world(), shape, blocks);
    const detail::MotorResult result = motor.Move(placed.origin, motion, isGrounded());

    // The capsule's centre may be offset from the object's origin, so only the difference is
    // applied to the transform.
    const Vector3 delta = result.center - placed.origin;
    own.SetPosition(own.position() + delta);
    collisionFlags_ = result.flags;
    const float seconds = Time::deltaTime();
    // Velocity comes from the distance really covered, not the one asked for: 0.1 m in 0.02 s is 5
    // m/s. A frame of zero length gives zero instead of a division by 0.
    velocity_ = seconds > 0.0f ? delta / seconds : Vector3(0.0f);

    // Handlers may disable or destroy what was touched, so every touch is held by reference first.
    struct Touch {
        Ref<Collider> collider;
        Vector3 point;
        Vector3 normal;
    };
    std::vector<Touch> touches;
    for (const detail::MotorHit& hit : result.hits) {
        // A collider hit several times in one move is reported once, with its first point and
        // normal.
        const bool seen = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.collider.Get() == hit.proxy->collider;
        });
        if (!seen) {
            touches.push_back({hit.proxy->collider, hit.point, hit.normal});
        }
    }
    for (const Touch& touch : touches) {
        Collider* collider = touch.collider.Get();
        if (!collider) {
            continue;
        }
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = collider;
        hit.rigidbody = collider->attachedRigidbody();
        hit.gameObject = collider->gameObject();
        hit.transform = collider->transform();
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = motion / length;
        hit.moveLength = length;
        detail::DeliverControllerHit(*this, hit);
    }
    return collisionFlags_;
}

// speed.y is ignored, since gravity decides the fall. With gravity at -9.81 and steps of 0.02 s, a
// fall begun on the ground goes -0.196, -0.392, -0.589 m/s, and landing starts it over. The ground
// state is asked for again after Move, so the result describes the new position.
bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!simulation_ || !detail::IsFinite(speed)) {
        return isGrounded();
    }
    const float seconds = Time::deltaTime();
    const float fall = simulation_->gravity().y * seconds;
    // Standing still presses lightly into the ground so the next move still finds it.
    fallSpeed_ = isGrounded() ? fall : fallSpeed_ + fall;
    Move(Vector3(speed.x * seconds, fallSpeed_ * seconds, speed.z * seconds));
    return isGrounded();
}

} // namespace engine
