/*
 * Turns a pinch or the mouse wheel into one clamped distance and writes it into the rig's three
 * orbits. Each physics step with zoom input moves desiredDistance, eases currentDistance part of
 * the way to it and updates the orbits; a step without any only restores the turning speed and
 * leaves the orbits alone.
 */
#include "game/firefighter/ZoomControl.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace game {

namespace {

constexpr float kPinchScale = 0.0025f;
/// Turning speed of the rig while nothing zooms; a pinch stops it so two fingers do not also turn.
constexpr float kFreeTurnSpeed = 200.0f;

} // namespace

void ZoomControl::Start() {
    camSaves = cam_Character->GetComponent<GetCameraSaves>();
    currentDistance = 0.8f;
    desiredDistance = 0.8f;
}

void ZoomControl::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (engine::Input::touchCount() == 2) {
        cam_Character->xAxis.maxSpeed = 0.0f;
        const engine::Touch first = engine::Input::GetTouch(0);
        const engine::Touch second = engine::Input::GetTouch(1);
        const float before =
            glm::length((first.position - first.deltaPosition) - (second.position - second.deltaPosition));
        const float now = glm::length(first.position - second.position);
        // Spreading the fingers zooms in. From 200 to 240 pixels apart at 0.8, with a 0.02 s step
        // and rate 10, the change is -40 * 0.02 * 10 * 0.0025 * 0.8 = -0.016. The last factor
        // makes the zoom finer close up.
        desiredDistance += (before - now) * dt * touchZoomRate * kPinchScale * std::fabs(desiredDistance);
    } else {
        const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
        if (wheel == 0.0f) {
            cam_Character->xAxis.maxSpeed = kFreeTurnSpeed;
            return;
        }
        desiredDistance += wheel;
    }
    desiredDistance = engine::Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = engine::Mathf::Lerp(currentDistance, desiredDistance, dt * smoothing);
    cam_Character->orbits[camera_rig::OrbitCamera::kMiddle].radius = currentDistance;
    cam_Character->orbits[camera_rig::OrbitCamera::kTop].height = currentDistance;
    cam_Character->orbits[camera_rig::OrbitCamera::kBottom].height = -currentDistance;
}

} // namespace game
