/*
 * Simulates one wheel in two phases per fixed step. Probe finds the road and sets compression and
 * load, the controller may then shift load between paired wheels, and ApplyForces turns the final
 * load into forces on the body. Contact point, normal and ground body carry over from the first
 * phase to the second, so forces without a fresh probe would use an old contact. PoseVisual only
 * reads the resulting state.
 */
#include "packages/vehicle/Wheel.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

// Cosine of the steepest slope a wheel still stands on (about 60 degrees).
constexpr float kSteepestRoad = 0.5f;

} // namespace

using engine::Mathf;
using engine::Vector3;

void Wheel::Probe(const engine::Rigidbody& body, const VehicleSettings& settings) {
    const engine::Transform& frame = *body.transform();
    const Vector3 up = frame.up();
    const Vector3 mount = frame.TransformPoint(setup_.localPosition);
    const float reach = settings.suspensionRestLength + settings.wheelRadius;
    // The probe is kept no larger than the wheel and never zero, even when the settings hold a
    // zero radius.
    const float probe = Mathf::Clamp(settings.wheelProbeRadius, 0.01f, std::max(settings.wheelRadius, 0.01f));
    // The contact state is cleared first, so a wheel that finds no road ends up hanging with no
    // load.
    grounded_ = false;
    compression_ = 0.0f;
    load_ = 0.0f;
    ground_ = nullptr;
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(mount, probe, -up, std::max(reach - probe, 0.0f),
                                        settings.groundLayers, engine::QueryTriggerInteraction::Ignore)) {
        // The sweep starts inside the truck's own shapes, and a wall beside the wheel is no road.
        if (hit.rigidbody == &body || glm::dot(hit.normal, up) < kSteepestRoad) {
            continue;
        }
        grounded_ = true;
        contactPoint_ = hit.point;
        contactNormal_ = hit.normal;
        ground_ = hit.rigidbody;
        // The hit distance is how far the sphere's centre travelled, so the probe radius is
        // subtracted too: 0.95 - 0.15 - 0.70 leaves 0.10 m of compression.
        compression_ = Mathf::Clamp(reach - probe - hit.distance, 0.0f, settings.suspensionRestLength);
        break;
    }
    if (!grounded_) {
        return;
    }
    // Needs the contact point and ground body stored by the loop above.
    const float extending = glm::dot(ContactVelocity(body), up);
    // At the default rates, 0.10 m of compression gives 12000 N, and extending at 0.5 m/s takes
    // 6000 N off. The floor at 0 keeps the suspension from pulling the body down to the road.
    load_ =
        std::max(0.0f, settings.suspensionStiffness * compression_ - settings.suspensionDamping * extending);
}

void Wheel::AddLoad(float newtons) {
    // A lifted wheel takes no anti-roll load, since it has no road to push against.
    if (grounded_) {
        load_ = std::max(0.0f, load_ + newtons);
    }
}

void Wheel::ApplyForces(engine::Rigidbody& body, const VehicleSettings& settings, const Demand& demand) {
    if (grounded_) {
        Push(body, settings, demand);
    }
    // Runs in the air too: without a new Push the last spin rate stays, so a lifted wheel keeps
    // turning.
    spinAngle_ = Mathf::Repeat(spinAngle_ + spinRate_ * Mathf::Rad2Deg * demand.deltaTime, 360.0f);
}

void Wheel::Push(engine::Rigidbody& body, const VehicleSettings& settings, const Demand& demand) {
    const engine::Transform& frame = *body.transform();
    const Vector3 up = frame.up();
    const Vector3 steered = engine::QuaternionMath::AngleAxis(steerAngle_, up) * frame.forward();
    Vector3 forward = engine::VectorMath::ProjectOnPlane(steered, contactNormal_);
    // When the contact normal lies almost along the steered direction, the projection has no
    // usable length, so the unprojected direction stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : steered;
    const Vector3 side = glm::normalize(glm::cross(contactNormal_, forward));

    const Vector3 velocity = ContactVelocity(body);
    const float rolling = glm::dot(velocity, forward);
    const float slipping = glm::dot(velocity, side);
    // The force that would cancel this wheel's share of 1 m/s within one step: resisting forces are
    // capped by it so they stop the wheel instead of pushing it back the other way.
    const float cancelling = demand.deltaTime > 0.0f ? demand.massShare / demand.deltaTime : 0.0f;

    const float resisting = demand.brake + settings.rollingResistance * load_;
    // For 2000 kg and a 0.02 s step the cap is 100000 N per m/s, so at 0.01 m/s a 14000 N brake is
    // held to 1000 N. At rest the cap is 0, whatever the sign.
    float along = demand.drive - Mathf::Sign(rolling) * std::min(resisting, std::abs(rolling) * cancelling);
    // Cancels only a share of the slip per step: 0.1 m/s at a share of 0.35 gives 3500 N for the
    // same wheel.
    float across = -slipping * settings.sideGrip * cancelling;
    const float grip = settings.tyreGrip * load_;
    const float total = std::hypot(along, across);
    // Drive, braking and cornering share one grip budget. Scaling both parts equally keeps the
    // direction: 8000 N and 6000 N against 5000 N of grip become 4000 N and 3000 N.
    if (total > grip && total > 0.0f) {
        along *= grip / total;
        across *= grip / total;
    }

    // Raising the side force towards the centre of mass shortens its roll lever: with the centre 1
    // m above the road and an influence of 0.4, it acts 0.6 m up.
    const float aboveRoad = glm::dot(body.worldCenterOfMass() - contactPoint_, up);
    const Vector3 sidePoint =
        contactPoint_ + up * (aboveRoad * (1.0f - Mathf::Clamp01(settings.rollInfluence)));
    // The road pushes along its normal: a spring force along a pitched body would push it along the road.
    body.AddForceAtPosition(contactNormal_ * load_ + forward * along, contactPoint_);
    body.AddForceAtPosition(side * across, sidePoint);

    // Spin follows the rolling speed over the ground, so 10 m/s on a 0.5 m wheel gives 20 rad/s;
    // drive and brake demands do not enter directly.
    spinRate_ = settings.wheelRadius > 0.0f ? rolling / settings.wheelRadius : 0.0f;
}

void Wheel::PoseVisual(const engine::Transform& frame, const VehicleSettings& settings) const {
    engine::Transform* visual = setup_.visual.Get();
    if (!visual) {
        return;
    }
    const Vector3 mount = frame.TransformPoint(setup_.localPosition);
    // Compression lifts the wheel towards its mount: 0.10 m of 0.45 m leaves the centre 0.35 m
    // below it.
    const Vector3 centre = mount - frame.up() * (settings.suspensionRestLength - compression_);
    // Spin applies first, about the wheel's own axle, and steering then turns the spinning wheel;
    // the other order would make the steering axis tumble with the spin.
    const engine::Quaternion turn = engine::QuaternionMath::AngleAxis(steerAngle_, engine::axis::Up) *
                                    engine::QuaternionMath::AngleAxis(spinAngle_, engine::axis::Right);
    visual->SetPositionAndRotation(centre, frame.rotation() * turn);
}

Vector3 Wheel::ContactVelocity(const engine::Rigidbody& body) const {
    Vector3 velocity = body.GetPointVelocity(contactPoint_);
    // Subtracting the ground body's motion makes a vehicle parked on a moving platform count as
    // standing still, so the tyres hold it there.
    if (const engine::Rigidbody* ground = ground_.Get()) {
        velocity -= ground->GetPointVelocity(contactPoint_);
    }
    return velocity;
}

} // namespace vehicle
