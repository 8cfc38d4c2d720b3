/*
 * Walks a spider without a player by writing the controller's drive axes every physics step. The
 * ahead axis stays at pace, while the sideways axis is a random drift redrawn on a timer, or a
 * full lean towards home beyond homeRadius.
 */
#include "game/effects/SpiderWander.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "game/effects/SpiderController.h"

#include <glm/geometric.hpp>

namespace game {

void SpiderWander::Start() {
    controller_ = GetComponent<SpiderController>();
    controller_->keyboardDriven = false;
    home_ = transform()->position();
}

void SpiderWander::FixedUpdate() {
    const engine::Transform& body = *transform();
    untilDrift_s_ -= engine::Time::fixedDeltaTime();
    const engine::Vector3 toHome = engine::VectorMath::ProjectOnPlane(home_ - body.position(), body.up());
    if (glm::length(toHome) > homeRadius) {
        // Sideways motion bends the heading, so leaning towards home turns it round.
        const engine::Vector3 right = glm::cross(body.up(), body.forward());
        side_ = glm::dot(toHome, right) >= 0.0f ? drift : -drift;
        // Restarting the timer keeps the homeward lean for a whole interval after the radius is
        // re-entered.
        untilDrift_s_ = driftInterval_s;
    } else if (untilDrift_s_ <= 0.0f) {
        side_ = engine::Random::Range(-drift, drift);
        untilDrift_s_ = driftInterval_s;
    }
    controller_->driveAxes = {side_, pace};
}

} // namespace game
