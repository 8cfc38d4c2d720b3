/*
 * Moves the camera along a random garage path and swaps paths behind a fade. FixedUpdate advances
 * the position and draws the next index at the end; FadeToSection later reads that index to change
 * the path.
 */
#include "game/progression/GarageCamera.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Find.h"

namespace game {

void GarageCamera::Start() {
    mainMenuCamera = GetComponent<camera_rig::VirtualCamera>();
    trackedDolly = GetComponent<camera_rig::DollyCamera>();
    if (engine::SceneObject* lookTarget = engine::Find::WithTag("Player")) {
        mainMenuCamera->lookAt = lookTarget->transform();
    }
    index = RandomSection();
    trackedDolly->path = sections.at(index);
}

void GarageCamera::FixedUpdate() {
    // Positions count from 0, so a path with 5 waypoints ends at 4.
    const float last = static_cast<float>(sections.at(index)->waypointCount() - 1);
    camera_rig::DollyCamera& dolly = *trackedDolly;
    if (dolly.pathPosition == last) {
        index = RandomSection();
        StartCoroutine(FadeToSection());
        return;
    }
    dolly.pathPosition =
        engine::Mathf::MoveTowardsAngle(dolly.pathPosition, last, smoothing * engine::Time::deltaTime());
}

engine::Routine GarageCamera::FadeToSection() {
    fadeAnimator->SetBool(kFadeParameter, true);
    co_await engine::WaitForSeconds(kFadeHalf_s);
    // The jump waits for the first half of the fade, so it happens while the screen is dark.
    trackedDolly->pathPosition = 0.0f;
    trackedDolly->path = sections.at(index);
    co_await engine::WaitForSeconds(kFadeHalf_s);
    fadeAnimator->SetBool(kFadeParameter, false);
}

int GarageCamera::RandomSection() const {
    // The size is passed as the upper bound, so Range must exclude it.
    return engine::Random::Range(0, static_cast<int>(sections.size()));
}

} // namespace game
