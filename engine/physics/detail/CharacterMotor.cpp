/*
 * Moves a capsule through the Bullet world without simulating it as a body. Move first frees the
 * start position from overlaps, then runs up to three Slide legs, each starting where the last one
 * ended. Slide sweeps the shape, records the touch and turns the leftover motion along the
 * surface, using SurfaceNormal and Classify to decide whether that surface is ground, wall or
 * ceiling. All legs add to the same MotorResult, so its hits and flags cover the whole move.
 */
#include "engine/physics/detail/CharacterMotor.h"

#include "engine/physics/detail/BulletMath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-5f;

btTransform At(const Vector3& center) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(center));
}

} // namespace

CharacterMotor::CharacterMotor(btCollisionWorld& world, const MotorShape& shape, ColliderFilter blocks)
    : world_(world), shape_(shape), blocks_(std::move(blocks)) {}

// Splits the motion into vertical and horizontal parts so that a step can be climbed before going
// across. A capsule that is airborne or not moving sideways gets no step lift.
MotorResult CharacterMotor::Move(const Vector3& start, const Vector3& motion, bool grounded) {
    MotorResult result;
    Vector3 center = Depenetrate(start);
    const Vector3 across(motion.x, 0.0f, motion.z);
    const bool walking = glm::length(across) > kTiny;
    const float step = grounded && walking ? shape_.stepOffset : 0.0f;
    const float rise = std::max(motion.y, 0.0f);

    float lifted = 0.0f;
    if (rise + step > 0.0f) {
        const float before = center.y;
        // With a rise of 0 and a step offset of 0.3 this leg tries to climb 0.3. A ceiling 0.1 up
        // leaves lifted at about 0.1, so the way down removes just what was really gained.
        center = Slide(center, Vector3(0.0f, rise + step, 0.0f), Leg::Up, result);
        // The requested rise is kept; only what the step added comes off again.
        lifted = std::max(0.0f, center.y - before - rise);
        if (rise == 0.0f) {
            // A ceiling met while lifting for a step is not a blocked upward move.
            result.flags = CollisionFlags::None;
        }
    }
    if (walking) {
        center = Slide(center, across, Leg::Across, result);
    }
    // Undoes the step lift and adds the requested fall: lifted 0.3 with motion.y of -0.1 gives
    // 0.4. Past a ledge the capsule therefore ends at its requested height and is not pulled down
    // to distant ground.
    const float drop = lifted + std::max(-motion.y, 0.0f);
    if (drop > 0.0f) {
        center = Slide(center, Vector3(0.0f, -drop, 0.0f), Leg::Down, result);
    }
    result.center = center;
    return result;
}

// Pushes the capsule out of its deepest overlap, then queries again from the new place, because
// one push can resolve or create other overlaps. It gives up after kDepenetrationIterations
// passes, so a tightly wedged capsule may still overlap.
Vector3 CharacterMotor::Depenetrate(Vector3 center) {
    btCollisionObject probe;
    probe.setCollisionShape(shape_.shape);
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        probe.setWorldTransform(At(center));
        const ProbeContact* deepest = nullptr;
        const auto contacts = WorldQueries::Overlaps(world_, probe, blocks_);
        for (const ProbeContact& contact : contacts) {
            if (!deepest || contact.depth > deepest->depth) {
                deepest = &contact;
            }
        }
        if (!deepest || deepest->depth <= kTiny) {
            break;
        }
        // Adding the skin leaves the usual gap, so the sweeps that follow do not start in contact.
        center += deepest->normal * (deepest->depth + shape_.skin);
    }
    return center;
}

// Covers the displacement in at most kSlideIterations sweeps and returns the new centre. Motion
// still left after the last sweep is dropped.
Vector3 CharacterMotor::Slide(Vector3 center, const Vector3& displacement, Leg leg, MotorResult& result) {
    Vector3 remaining = displacement;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length <= kTiny) {
            break;
        }
        const Vector3 direction = remaining / length;
        // Sweeping past the end finds surfaces the capsule would come closer to than the skin, and
        // ground lying exactly one skin below.
        const float reach = length + 2.0f * shape_.skin;
        const auto hits = WorldQueries::Sweep(world_, *shape_.shape, At(center),
                                              At(center + direction * reach), blocks_, true);
        if (hits.empty()) {
            center += remaining;
            break;
        }
        // Relies on Sweep returning the nearest hit first.
        const CastHit& hit = hits.front();
        // For a length of 1 and a skin of 0.01 the reach is 1.02. A hit at fraction 0.5 gives a
        // travel of 0.51 - 0.01 = 0.5, and one at the very end is clamped from 1.01 to 1. A
        // surface nearer than the skin gives 0, never a step backwards.
        const float travel = std::clamp(hit.fraction * reach - shape_.skin, 0.0f, length);
        center += direction * travel;
        result.hits.push_back({hit.proxy, hit.point, hit.normal});
        const CollisionFlags side = Classify(SurfaceNormal(hit), leg);
        result.flags |= side;
        remaining = direction * (length - travel);
        // Going up ends at the first touch and going down ends on walkable ground, so a standing
        // capsule does not creep downhill. On a steeper surface the downward leg goes on and
        // slides.
        if (leg != Leg::Across && (leg == Leg::Up || side == CollisionFlags::Below)) {
            break;
        }
        Vector3 plane = hit.normal;
        if (leg == Leg::Across && side != CollisionFlags::Below) {
            // Walls push back only sideways, so walking into them never lifts the capsule.
            plane.y = 0.0f;
            const float flat = glm::length(plane);
            plane = flat > kTiny ? plane / flat : hit.normal;
        }
        // Removes the part of the motion that points into the surface and keeps the part along it.
        remaining -= plane * glm::dot(remaining, plane);
        // In a corner the second wall can turn the motion back against the request, and stopping
        // here prevents jitter between the two.
        if (glm::dot(remaining, displacement) <= 0.0f) {
            break;
        }
    }
    return center;
}

Vector3 CharacterMotor::SurfaceNormal(const CastHit& hit) const {
    // A capsule resting on an edge touches it along the line to its centre, which reads as a slope;
    // the face under the contact tells whether the capsule can stand there.
    const float probe = std::max(shape_.skin, 0.02f);
    Vector3 inward(-hit.normal.x, 0.0f, -hit.normal.z);
    if (const float flat = glm::length(inward); flat > kTiny) {
        inward /= flat;
    }
    // The ray starts slightly inside the edge and above the contact, then runs down to the same
    // distance below it, so it meets the top face of a ledge.
    const Vector3 from = hit.point + inward * probe + Vector3(0.0f, probe, 0.0f);
    const auto below = WorldQueries::Ray(world_, ToBullet(from),
                                         ToBullet(from - Vector3(0.0f, 2.0f * probe, 0.0f)), blocks_);
    const auto nearest = std::min_element(below.begin(), below.end(), [](const CastHit& a, const CastHit& b) {
        return a.fraction < b.fraction;
    });
    // With no face below, as on a plain wall or an overhang, the contact normal is used.
    return nearest == below.end() ? hit.normal : nearest->normal;
}

// With walkableCos at 0.7071 a normal.y of 0.8 is ground, 0.5 is a wall and -0.8 is a ceiling.
// Anything met on the way up counts as above, whatever its slope.
CollisionFlags CharacterMotor::Classify(const Vector3& normal, Leg leg) const {
    if (leg == Leg::Up || normal.y <= -shape_.walkableCos) {
        return CollisionFlags::Above;
    }
    return normal.y >= shape_.walkableCos ? CollisionFlags::Below : CollisionFlags::Sides;
}

} // namespace engine::detail
