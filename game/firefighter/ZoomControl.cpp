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
constexpr float kArrived_m = 0.001f;

} // namespace

void ZoomControl::Start() {
    camSaves = cam_Character->GetComponent<GetCameraSaves>();
    currentDistance = startDistance;
    desiredDistance = startDistance;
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
        desiredDistance += (before - now) * dt * touchZoomRate * kPinchScale * std::fabs(desiredDistance);
    } else {
        const float wheel = TakeWheel();
        if (wheel == 0.0f) {
            cam_Character->xAxis.maxSpeed = kFreeTurnSpeed;
            // Only a zoom under way moves the orbits: until the first one the rig keeps its authored rings.
            if (currentDistance != desiredDistance) {
                Follow(dt);
            }
            return;
        }
        desiredDistance += wheel * wheelZoomRate;
    }
    desiredDistance = engine::Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    Follow(dt);
}

void ZoomControl::Update() {
    // A frame without a fixed step keeps its wheel motion for the next step instead of losing it.
    if (wheelFrame_ != engine::Time::frameCount()) {
        wheelFrame_ = engine::Time::frameCount();
        heldWheel_ += engine::Input::GetAxis("Mouse ScrollWheel");
    }
}

float ZoomControl::TakeWheel() {
    // Only the frame's first fixed step takes its wheel motion, so a notch counts once however many
    // steps the frame runs.
    float wheel = heldWheel_;
    if (wheelFrame_ != engine::Time::frameCount()) {
        wheelFrame_ = engine::Time::frameCount();
        wheel += engine::Input::GetAxis("Mouse ScrollWheel");
    }
    heldWheel_ = 0.0f;
    return wheel;
}

void ZoomControl::Follow(float dt) {
    currentDistance = engine::Mathf::Lerp(currentDistance, desiredDistance, dt * smoothing);
    // The easing only nears its end; a millimetre short it arrives, so an idle rig is left alone.
    if (std::fabs(desiredDistance - currentDistance) < kArrived_m) {
        currentDistance = desiredDistance;
    }
    cam_Character->orbits[camera_rig::OrbitCamera::kMiddle].radius = currentDistance;
    cam_Character->orbits[camera_rig::OrbitCamera::kTop].height = currentDistance;
    cam_Character->orbits[camera_rig::OrbitCamera::kBottom].height = -currentDistance;
}

} // namespace game
