/*
 * Walks a pedestrian from corner to corner along a sidewalk and passes the walking speed to the
 * animator. Update turns and moves it toward path->points[targetPoint], and once it stands on that
 * corner NextTarget picks another. An open lane reverses direction at its ends, while a loop wraps
 * round.
 */
#include "packages/traffic/Pedestrian.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"

namespace traffic {

void Pedestrian::PlaceOnPath(TrafficLane* sidewalk, int point) {
    path = sidewalk;
    targetPoint = point;
    transform()->SetPosition(path->points.at(static_cast<std::size_t>(point)).position);
    NextTarget();
}

void Pedestrian::OnEnable() {
    if (!anim) {
        anim = GetComponentInChildren<engine::Animator>();
    }
}

void Pedestrian::OnDisable() {
    ShowSpeed(0.0f);
}

void Pedestrian::ShowSpeed(float speed) {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetFloat(speedParameter, speed);
    }
}

// On an open lane of 4 points, walking up from 3 gives 4, so direction flips and the target is 2.
// On a loop, walking down from 0 gives -1, which wraps to 3. A lane with fewer than two points
// leaves the target alone.
void Pedestrian::NextTarget() {
    const int count = path->pointCount();
    if (count < 2) {
        return;
    }
    int next = targetPoint + direction;
    if (next < 0 || next >= count) {
        if (path->loop) {
            next = (next + count) % count;
        } else {
            direction = -direction;
            next = targetPoint + direction;
        }
    }
    targetPoint = next;
}

void Pedestrian::Update() {
    if (!path || targetPoint < 0 || targetPoint >= path->pointCount()) {
        ShowSpeed(0.0f);
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    engine::Transform* self = transform();
    engine::Vector3 position = self->position();
    const engine::Vector3 target = path->points[static_cast<std::size_t>(targetPoint)].position;
    const engine::Vector3 moved = engine::VectorMath::MoveTowards(position, target, walkSpeed * deltaTime);
    engine::Vector3 heading = target - position;
    // Flattened so the body stays upright on sloping sidewalks; the move itself keeps its height.
    heading.y = 0.0f;
    if (glm::length(heading) > 0.001f) {
        self->SetRotation(engine::QuaternionMath::RotateTowards(
            self->rotation(), engine::QuaternionMath::LookRotation(heading), turnSpeed * deltaTime));
    }
    self->SetPosition(moved);
    if (moved == target) {
        NextTarget();
    }
    ShowSpeed(walkSpeed);
}

} // namespace traffic
