/*
 * Walks a pedestrian by writing its transform: each Update turns it a limited angle toward the
 * destination and steps it along its own forward axis. `reachedDestination` is the signal to
 * whoever supplies targets: Update raises it on arrival and SetDestination lowers it. FindPlayer
 * runs beside Update as a coroutine, refreshing the player that the removal check measures from
 * and steering aside at obstacles.
 */
#include "game/city/PersonController.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "game/truck/CarExtentions.h"

namespace game {

namespace {
// Ignores height: (0, 5, 0) and (3, 0, 4) are 5 apart.
float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::VectorMath::Distance(engine::Vector3(a.x, 0.0f, a.z), engine::Vector3(b.x, 0.0f, b.z));
}

float Length(const engine::Vector3& v) {
    return engine::VectorMath::Distance(v, engine::Vector3(0.0f));
}
} // namespace

void PersonController::Awake() {
    anim = GetComponentInChildren<engine::Animator>();
}

void PersonController::Start() {
    anim->SetBool("Move", true);
    // Varies the pace between walkers; the default of 1 becomes 0.8 to 1.2.
    movementSpeed += engine::Random::Range(-0.2f, 0.2f);
}

void PersonController::SetDestination(const engine::Vector3& d) {
    if (stop) {
        return;
    }
    destination = d;
    reachedDestination = false;
}

void PersonController::TurnToward(const engine::Vector3& point, float maxDegrees) {
    engine::Transform* self = transform();
    engine::Vector3 to = point - self->position();
    to.y = 0.0f;
    // A point straight above or below leaves no direction to look along, so the rotation stays as
    // it is.
    if (Length(to) <= 0.0f) {
        return;
    }
    self->SetRotation(engine::QuaternionMath::RotateTowards(
        self->rotation(), engine::QuaternionMath::LookRotation(to), maxDegrees));
}

void PersonController::Update() {
    if (reachedDestination || stop) {
        return;
    }
    // FindPlayer lowers this flag as its first step and raises it as its last, which holds back a
    // new search while one is running.
    if (needToSearch) {
        StartCoroutine(FindPlayer());
    }
    engine::Transform* self = transform();
    const float deltaTime = engine::Time::deltaTime();
    engine::Vector3 to = destination - self->position();
    to.y = 0.0f;
    if (Length(to) > stopDistance) {
        reachedDestination = false;
        TurnToward(destination, rotationSpeed * deltaTime);
        // Steps along the current facing, not straight at the destination, so the path curves
        // until the turn is complete.
        self->SetPosition(self->position() + self->forward() * (movementSpeed * deltaTime));
    } else {
        reachedDestination = true;
    }
    // The player is empty until the first search has waited its half second, so no walker is
    // removed before then.
    if (!hiding_ && playerTransform &&
        GroundDistance(playerTransform->position(), self->position()) > distanceToHide) {
        // Update keeps running during the one-second delay; the flag keeps it from requesting the
        // removal again.
        hiding_ = true;
        engine::Destroy(gameObject(), 1.0f);
    }
}

engine::Routine PersonController::FindPlayer() {
    needToSearch = false;
    co_await engine::WaitForSeconds(0.5f);
    playerTransform = CarExtentions::FindClosestPlayer(transform());
    const engine::Transform* self = transform();
    if (!engine::Physics::Raycast(self->position(), self->forward(), 3.0f, raycastMask)) {
        co_await engine::WaitForSeconds(0.5f);
    } else {
        for (int frame = 0; frame < 200; ++frame) {
            co_await engine::WaitForEndOfFrame();
            // Aims 5 m along world x from the destination, not from the walker. Update still turns
            // back toward the destination meanwhile, but at the default 1 degree per second
            // against 100 here.
            const engine::Vector3 aside(destination.x + 5.0f, transform()->position().y, destination.z);
            TurnToward(aside, 100.0f * engine::Time::deltaTime());
        }
        co_await engine::WaitForSeconds(0.5f);
    }
    needToSearch = true;
}

engine::Routine PersonController::StopPlayer() {
    anim->SetBool("Move", false);
    anim->SetBool("Fall", true);
    stop = true;
    co_await engine::WaitForSecondsRealtime(10.0f);
    anim->SetBool("Fall", false);
    anim->SetBool("Move", true);
    stop = false;
}

} // namespace game
