#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

/// An upright capsule that walks through the world by Move: it stops at walls, slides along them,
/// climbs steps up to stepOffset and slopes up to slopeLimit, and reports every collider it touched
/// to OnControllerColliderHit on its own object's components. It does not push bodies (the game
/// does, from the hit callback) and triggers never block it, though it enters them like a body.
/// Dynamic bodies bump into it. A disabled controller neither moves nor collides.
class CharacterController final : public Collider {
public:
    /// Steepest walkable slope in degrees.
    float slopeLimit = 45.0f;
    /// Tallest step climbed without jumping, in metres.
    float stepOffset = 0.3f;
    /// Gap the capsule keeps from surfaces, in metres (clamped to 0.001 .. half the radius).
    float skinWidth = 0.08f;
    /// Moves shorter than this (metres) are skipped.
    float minMoveDistance = 0.001f;

    /// End to end, caps included, in local units (at least twice the radius).
    float height() const { return height_; }
    void SetHeight(float height);
    /// Local units; values that are not finite and above zero are refused with a log line (as for height).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Capsule centre relative to the object's position.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    /// Moves by `motion` (world metres) as far as the world allows and returns the sides that
    /// touched. A non-finite motion, or a disabled controller, moves nothing and returns None.
    CollisionFlags Move(const Vector3& motion);
    /// Walks at `speed` (m/s; y ignored) for this frame's delta time with the world's gravity
    /// added; returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    /// The last Move touched something below.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    /// The sides touched during the last Move.
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    /// Displacement of the last Move divided by that frame's delta time.
    const Vector3& velocity() const { return velocity_; }

    ColliderGeometry geometry() const override;

private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
};

} // namespace engine
