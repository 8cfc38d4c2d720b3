#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

/// Keeps its body at `Distance` from a connected transform: each physics step the body is put back
/// on the sphere round it and keeps only the sideways part of its velocity, so it swings like a
/// pendulum link.
class DistanceJoint3D : public engine::Component {
public:
    /// What the body hangs from.
    engine::Ref<engine::Transform> ConnectedRigidbody;
    /// Measure `Distance` before the first frame.
    bool DetermineDistanceOnStart = true;
    /// Metres kept between the body and the connected transform.
    float Distance = 0.0f;
    /// Share of gravity added to the swing each step.
    float Spring = 0.1f;
    /// Velocity damping, per second.
    float Damper = 5.0f;
    /// Own body, taken at creation.
    engine::Ref<engine::Rigidbody> body;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

} // namespace game
