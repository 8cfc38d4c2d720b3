/*
 * Each physics step estimates a smoothed motion from how far the body really moved, applies the
 * drive axes, then sweeps the surroundings to pull the body towards the surface and turn it along
 * its motion. The last position and rotation carry over between steps and are the starting points
 * of both blends, so Start must set them before the first step.
 */
#include "game/effects/SpiderController.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace game {

namespace {

constexpr float kSurfaceSweepRadius = 0.01f;
// Compared with a displacement per physics step, as the velocity here is never divided by the step
// time.
constexpr float kStillSpeed = 0.00025f;

/// Unit vector along `v`, or zero for a zero vector.
engine::Vector3 Direction(const engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : engine::Vector3(0.0f);
}

} // namespace

std::array<engine::Vector3, 2> SpiderController::GetClosestPoint(const engine::Vector3& point,
                                                                 const engine::Vector3& forward,
                                                                 const engine::Vector3& up, float halfRange,
                                                                 float eccentricity, float offset1,
                                                                 float offset2, int rayAmount) {
    // The body's own point and up count as the first sample, so no hits return them unchanged and
    // the division is never by zero. A single hit 0.4 m below moves the point down by 0.2 m.
    engine::Vector3 sumPoint = point;
    engine::Vector3 sumNormal = up;
    float count = 1.0f;
    const engine::Vector3 right = glm::cross(up, forward);
    for (int i = 0; i < rayAmount; ++i) {
        // The half step puts the rays between the axes: four rays point at 45, 135, 225 and 315
        // degrees.
        const float angle =
            (static_cast<float>(i) + 0.5f) * 2.0f * engine::Mathf::Pi / static_cast<float>(rayAmount);
        const engine::Vector3 dir = (right * std::cos(angle) + forward * std::sin(angle)) * eccentricity - up;
        const engine::Vector3 sideways = engine::VectorMath::ProjectOnPlane(dir, up);
        const engine::Vector3 shift = Direction(sideways);
        // Starts each sweep above the point and on the far side of its lean. With a half range of
        // 0.5 and an eccentricity of 0.2, it begins 0.5 up and 0.2 back, on a line that passes 0.5
        // directly below the point.
        const engine::Vector3 base = point - (dir + sideways) * halfRange;
        for (float offset : {offset1, offset2}) {
            engine::RaycastHit hit;
            if (engine::Physics::SphereCast(base + shift * offset / 100.0f, kSurfaceSweepRadius, dir, hit,
                                            2.0f * halfRange)) {
                sumPoint += hit.point;
                sumNormal += hit.normal;
                count += 1.0f;
            }
        }
    }
    return {sumPoint / count, sumNormal / count};
}

void SpiderController::Start() {
    velocity = engine::Vector3(0.0f);
    forward = transform()->forward();
    upward = transform()->up();
    lastRot = transform()->rotation();
    // Measuring the first step's motion from the world origin would turn the body towards it.
    lastPosition = transform()->position();
}

void SpiderController::FixedUpdate() {
    engine::Transform& body = *transform();
    velocity = (smoothness * velocity + (body.position() - lastPosition)) / (smoothness + 1.0f);
    // A nearly still body keeps its previous motion, so tiny jitters do not swing its heading.
    if (glm::length(velocity) < kStillSpeed) {
        velocity = lastVelocity;
    }
    // Recorded before the drive moves the body, so the next step's difference includes both the
    // drive and the surface pull.
    lastPosition = body.position();
    lastVelocity = velocity;

    const float step = engine::Time::fixedDeltaTime();
    const float multiplier =
        keyboardDriven && engine::Input::GetKey(engine::KeyCode::LeftShift) ? 2.0f : 1.0f;
    const float vertical = keyboardDriven ? engine::Input::GetAxis("Vertical") : driveAxes.y;
    const float horizontal = keyboardDriven ? engine::Input::GetAxis("Horizontal") : driveAxes.x;
    if (vertical != 0.0f) {
        body.SetPosition(body.position() + body.forward() * vertical * _speed * multiplier * step);
    }
    if (horizontal != 0.0f) {
        body.SetPosition(body.position() +
                         glm::cross(body.up(), body.forward()) * horizontal * _speed * multiplier * step);
    }
    // Without input the sweeps are skipped, so an idle body is neither pulled nor turned. Its
    // current rotation is stored so the next turn starts from there.
    if (vertical == 0.0f && horizontal == 0.0f) {
        lastRot = body.rotation();
        return;
    }

    // Two separate rings: this one, with its wide 0.3 m shifts to either side, supplies only the
    // up direction, the next one only the position.
    pn = GetClosestPoint(body.position(), body.forward(), body.up(), 0.5f, 0.1f, 30.0f, -30.0f, 4);
    upward = pn[1];
    const std::array<engine::Vector3, 2> surface =
        GetClosestPoint(body.position(), body.forward(), body.up(), 0.5f, raysEccentricity, innerRaysOffset,
                        outerRaysOffset, raysNb);
    const float blend = engine::Mathf::Clamp01(1.0f / (smoothness + 1.0f));
    // Blends from the position before the drive, so the drive's displacement is scaled down too:
    // at smoothness 5 the body covers a sixth of the way to the surface point.
    body.SetPosition(lastPosition + (surface[0] - lastPosition) * blend);

    // Without any motion yet there is no heading to follow; the last one stands.
    if (const engine::Vector3 heading = Direction(velocity); heading != engine::Vector3(0.0f)) {
        forward = heading;
    }
    const engine::Quaternion rotation = engine::QuaternionMath::Slerp(
        lastRot, engine::QuaternionMath::LookRotation(forward, upward), 1.0f / (smoothness + 1.0f));
    body.SetRotation(rotation);
    lastRot = rotation;
}

} // namespace game
