#pragma once

#include "engine/math/Types.h"
#include "engine/physics/Physics.h"

namespace vehicle {

/// Tuning of one vehicle. The defaults drive an 8-tonne, two-axle fire truck: brisk enough to be fun
/// on a phone, heavy enough to feel like a truck. Units: kg, m, s, N, degrees, km/h where named.
struct VehicleSettings {
    /// Body mass in kilograms, written to the Rigidbody.
    float mass = 8000.0f;
    /// Added to the centre of mass the colliders give; a low centre keeps a tall truck upright.
    engine::Vector3 centerOfMassOffset{0.0f, -0.6f, 0.0f};

    /// Tyre radius of every wheel, metres.
    float wheelRadius = 0.5f;
    /// Suspension travel below each wheel mount, metres.
    float suspensionRestLength = 0.45f;
    /// Spring rate of one wheel, N/m.
    float suspensionStiffness = 120000.0f;
    /// Damper rate of one wheel, N per m/s.
    float suspensionDamping = 12000.0f;
    /// Spring between the two wheels of an axle against body roll, N/m; 0 turns it off.
    float antiRollStiffness = 50000.0f;

    /// Torque at the wheels from standstill, shared by the driven wheels, N·m.
    float maxMotorTorque = 9000.0f;
    /// Engine power at the wheels once torque is no longer the limit, watts.
    float enginePower = 220000.0f;
    /// km/h; the drive fades out over the last few km/h below it.
    float topSpeed = 100.0f;
    /// km/h, backwards.
    float reverseTopSpeed = 20.0f;
    /// Below this (km/h) a held brake turns into reverse, and a held throttle while reversing into forward.
    float standstillSpeed = 2.0f;
    /// Drag of a running engine on the driven wheels while the pedal is up, newtons in total.
    float engineBraking = 3000.0f;
    /// Rate (per second) at which a truck rolling without throttle sheds speed; the game applies it to
    /// the body, the controller itself only publishes it.
    float engineInertia = 0.15f;

    /// Brake torque of one wheel at full pedal, N·m.
    float brakeTorque = 7000.0f;
    /// Torque of the handbrake on each wheel it acts on, N·m.
    float handbrakeTorque = 15000.0f;

    /// Front wheel angle at full lock when standing still, degrees.
    float maxSteerAngle = 35.0f;
    /// Full-lock angle at top speed; the limit falls linearly in between so fast turns stay on the road.
    float highSpeedSteerAngle = 6.0f;
    /// How fast the wheels turn towards the requested angle, degrees per second.
    float steerSpeed = 120.0f;

    /// Tyre friction coefficient: the largest tyre force is this times the wheel's load.
    float tyreGrip = 1.0f;
    /// Share (0..1) of a wheel's sideways slip its tyre cancels per fixed step, before the grip limit.
    float sideGrip = 0.35f;
    /// Rolling resistance as a share of each wheel's load.
    float rollingResistance = 0.015f;
    /// Air drag per squared speed, N per (m/s)².
    float aeroDrag = 3.0f;
    /// Where tyre side forces act, from the height of the centre of mass (0: cornering never rolls the
    /// body) down to the road (1).
    float rollInfluence = 0.4f;

    /// Radius of the sphere each wheel sweeps down its suspension, metres (at most the wheel radius):
    /// a sphere rides over seams and kerb edges that would catch a thin ray.
    float wheelProbeRadius = 0.15f;
    /// Layers the wheels stand on.
    int groundLayers = engine::Physics::DefaultRaycastLayers;
};

} // namespace vehicle
