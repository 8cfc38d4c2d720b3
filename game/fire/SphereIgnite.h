#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Cindral {

/// Fire all around: a few times a second every flammable collider within a sphere around this
/// object gets one ignition dose at its bounds' point nearest the centre. Nothing blocks it.
class SphereIgnite : public engine::Component {
public:
    SphereIgnite();

    /// Casts per second while repeating.
    float checkFrequency = 10.0f;
    /// Radius of the sphere, metres.
    float raycastRadius = 1.0f;
    /// Ignition power of each dose.
    float IgnitePowerMultiplier = 5.0f;
    engine::LayerMask mask = engine::Physics::AllLayers;
    /// Cast on its own from the first frame; otherwise only when SphereIgniteCast is called.
    bool repeatingRaycast = true;

    /// One cast now: one dose per flammable collider in the sphere.
    void SphereIgniteCast();

    void Start() override;
};

} // namespace Cindral
