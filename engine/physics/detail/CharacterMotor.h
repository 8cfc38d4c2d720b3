#pragma once

#include "engine/math/Types.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/detail/WorldQueries.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

/// The capsule and tuning of one Move, in world units.
struct MotorShape {
    btConvexShape* shape = nullptr;
    /// Gap kept from surfaces.
    float skin = 0.01f;
    /// Cosine of the steepest walkable slope.
    float walkableCos = 0.7071f;
    float stepOffset = 0.0f;
};

struct MotorHit {
    ColliderProxy* proxy = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

struct MotorResult {
    Vector3 center{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    /// Every touch in order; a collider may appear more than once.
    std::vector<MotorHit> hits;
};

/// Sweep-and-slide of an upright capsule: out of any overlap first, then up by the step height,
/// across, and back down, each leg sliding along what it meets.
class CharacterMotor {
public:
    /// `blocks` says which colliders stop the capsule.
    CharacterMotor(btCollisionWorld& world, const MotorShape& shape, ColliderFilter blocks);

    /// `grounded`: the capsule stood on something before this move, so it may step up.
    MotorResult Move(const Vector3& center, const Vector3& motion, bool grounded);

private:
    enum class Leg { Up, Across, Down };

    Vector3 Depenetrate(Vector3 center);
    Vector3 Slide(Vector3 center, const Vector3& displacement, Leg leg, MotorResult& result);
    /// The normal of the face the hit lies on, which for edges differs from the contact normal.
    Vector3 SurfaceNormal(const CastHit& hit) const;
    CollisionFlags Classify(const Vector3& normal, Leg leg) const;

    btCollisionWorld& world_;
    MotorShape shape_;
    ColliderFilter blocks_;
};

} // namespace engine::detail
