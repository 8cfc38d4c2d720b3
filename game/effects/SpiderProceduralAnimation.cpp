/*
 * Keeps feet planted in world space while the body moves, and sends one at a time to a new
 * foothold. Each physics step smooths the body's velocity, picks the foot that lags most, starts
 * its step if none is under way, pins the other feet and finally tilts the body. StartStep chooses
 * the foothold and PerformStep carries the foot there over later physics steps. The two share
 * legMoving[0] and steppingLeg_ as a lock, which is released only on landing.
 */
#include "game/effects/SpiderProceduralAnimation.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace game {

namespace {

constexpr float kStillSpeed = 0.000025f;

/// Unit vector along `v`, or zero for a zero vector.
engine::Vector3 Direction(const engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : engine::Vector3(0.0f);
}

} // namespace

std::array<engine::Vector3, 2>
SpiderProceduralAnimation::MatchToSurfaceFromAbove(const engine::Vector3& point, float halfRange,
                                                   const engine::Vector3& up) const {
    engine::RaycastHit hit;
    // With halfRange 1.5 the sweep starts 0.75 above the point and its centre can travel to 2.25
    // below it.
    if (engine::Physics::SphereCast(point + up * halfRange * 0.5f, sphereCastRadius, -up, hit,
                                    2.0f * halfRange)) {
        return {hit.point, hit.normal};
    }
    // The zero normal marks a miss; StartStep tests for it.
    return {point, engine::Vector3(0.0f)};
}

void SpiderProceduralAnimation::Start() {
    lastBodyUp = transform()->up();
    nbLegs = static_cast<int>(legTargets.size());
    defaultLegPositions.clear();
    lastLegPositions.clear();
    for (const engine::Ref<engine::Transform>& target : legTargets) {
        // The local position is the rest point that travels with the body; the world position is
        // where the foot is planted.
        defaultLegPositions.push_back(target->localPosition());
        lastLegPositions.push_back(target->position());
    }
    // At least one entry is kept because FixedUpdate and StartStep use entry 0 as the lock,
    // whatever the leg count.
    legMoving.assign(static_cast<std::size_t>(nbLegs > 0 ? nbLegs : 1), false);
    lastBodyPos = transform()->position();
}

void SpiderProceduralAnimation::FixedUpdate() {
    const float weight = static_cast<float>(smoothness);
    // This is displacement per physics step; at smoothness 8 the old value weighs 8/9 and the new
    // one 1/9.
    velocity = (transform()->position() - lastBodyPos + lastVelocity * weight) / (weight + 1.0f);
    if (glm::length(velocity) < kStillSpeed) {
        velocity = lastVelocity;
    } else {
        lastVelocity = velocity;
    }

    const int chosen = FindLaggingLeg();
    if (chosen >= 0 && !legMoving[0]) {
        StartStep(chosen);
    }
    // A foot waiting for another to land stays where it stands, like every planted foot.
    for (int i = 0; i < nbLegs; ++i) {
        // The targets are children of the body and ride along with it, so their world positions
        // must be written back; the stepping foot is left to PerformStep.
        if (i != steppingLeg_) {
            legTargets[static_cast<std::size_t>(i)]->SetPosition(
                lastLegPositions[static_cast<std::size_t>(i)]);
        }
    }
    lastBodyPos = transform()->position();
    // Runs after the feet are pinned, because the tilt is computed from their positions.
    TiltBody();
}

int SpiderProceduralAnimation::FindLaggingLeg() const {
    const engine::Transform& body = *transform();
    const engine::Vector3 lead = velocity * velocityMultiplier;
    int chosen = -1;
    // Serves as both threshold and running maximum: with stepSize 0.15, lags of 0.10, 0.20 and
    // 0.18 select leg 1.
    float greatest = stepSize;
    for (int i = 0; i < nbLegs; ++i) {
        const auto leg = static_cast<std::size_t>(i);
        const engine::Vector3 rest = body.TransformPoint(defaultLegPositions[leg]);
        // Adding the lead makes feet step before the body has passed them, and the projection
        // ignores height differences along the body's up axis.
        const float lag =
            glm::length(engine::VectorMath::ProjectOnPlane(rest + lead - lastLegPositions[leg], body.up()));
        if (lag > greatest) {
            greatest = lag;
            chosen = i;
        }
    }
    return chosen;
}

void SpiderProceduralAnimation::StartStep(int index) {
    const auto leg = static_cast<std::size_t>(index);
    const engine::Vector3 rest = transform()->TransformPoint(defaultLegPositions[leg]);
    const engine::Vector3 lead = velocity * velocityMultiplier;
    const float speed = glm::length(velocity);
    // At 0.02 m per physics step this is 0.3, so the foot lands past its rest point by 30% of its
    // lag, plus the lead; the clamp limits the factor at high speed.
    const float overshoot = engine::Mathf::Clamp(speed * velocityMultiplier, 0.0f, 1.5f);
    const engine::Vector3 target = rest + (rest - legTargets[leg]->position()) * overshoot + lead;
    const engine::Vector3 probe = target + lead;
    // Subtracting velocity from up slopes the sweep down and forwards, so it can meet a surface
    // rising ahead; at 0.01 m per step it leans 45 degrees if the motion is perpendicular to up.
    const std::array<engine::Vector3, 2> ahead =
        MatchToSurfaceFromAbove(probe, raycastRange, Direction(ParentUp() - velocity * 100.0f));
    // The opposite slope sweeps down and backwards, which can reach ground that falls away beyond
    // an edge.
    const std::array<engine::Vector3, 2> behind = MatchToSurfaceFromAbove(
        probe, raycastRange * (speed + 1.0f), Direction(ParentUp() + velocity * 75.0f));
    // The lock is taken before the coroutine starts, since with smoothness 0 the step has no wait
    // and a later assignment could undo its release.
    legMoving[0] = true;
    steppingLeg_ = index;
    // The forward hit wins; if both sweeps miss, the foot goes to the probe point itself.
    StartCoroutine(PerformStep(index, ahead[1] != engine::Vector3(0.0f) ? ahead[0] : behind[0]));
}

engine::Routine SpiderProceduralAnimation::PerformStep(int index, engine::Vector3 targetPoint) {
    const auto leg = static_cast<std::size_t>(index);
    const engine::Vector3 start = lastLegPositions[leg];
    const float steps = static_cast<float>(smoothness + 1);
    // At smoothness 8, i = 4 puts the foot 4/9 of the way along and about 0.148 up for a
    // stepHeight of 0.15; the loop stops at 8/9 and the landing below completes the move.
    for (int i = 1; i <= smoothness; ++i) {
        const float t = engine::Mathf::Clamp01(static_cast<float>(i) / steps);
        const float arc = std::sin(static_cast<float>(i) / steps * engine::Mathf::Pi) * stepHeight;
        legTargets[leg]->SetPosition(start + (targetPoint - start) * t + transform()->up() * arc);
        co_await engine::WaitForFixedUpdate();
    }
    legTargets[leg]->SetPosition(targetPoint);
    // Must be stored before the lock is released, or FixedUpdate would pull the foot back to its
    // old place.
    lastLegPositions[leg] = targetPoint;
    legMoving[0] = false;
    steppingLeg_ = -1;
}

void SpiderProceduralAnimation::TiltBody() {
    if (!bodyOrientation || nbLegs <= 3) {
        return;
    }
    // The normal is the cross product of the lines joining feet 0 and 1 and feet 2 and 3, so leg
    // order decides which way it points.
    const engine::Vector3 across = legTargets[0]->position() - legTargets[1]->position();
    const engine::Vector3 along = legTargets[2]->position() - legTargets[3]->position();
    const engine::Vector3 normal = Direction(glm::cross(across, along));
    // If those lines are parallel the normal is zero, and the blend only shortens the old up
    // vector without turning it.
    const engine::Vector3 up =
        lastBodyUp +
        (normal - lastBodyUp) * engine::Mathf::Clamp01(1.0f / (static_cast<float>(smoothness) + 1.0f));
    // Heading comes from the parent, so yaw set directly on this transform is overwritten here.
    transform()->SetRotation(engine::QuaternionMath::LookRotation(ParentForward(), up));
    lastBodyUp = transform()->up();
}

engine::Vector3 SpiderProceduralAnimation::ParentUp() const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->up() : engine::axis::Up;
}

engine::Vector3 SpiderProceduralAnimation::ParentForward() const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->forward() : engine::axis::Forward;
}

} // namespace game
