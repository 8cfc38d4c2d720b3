#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Cindral {

/// Water all around: a few times a second every flammable collider within a sphere around this
/// object gets one water dose at its bounds' point nearest the centre. Nothing blocks it.
class SphereExtinguish : public engine::Component {
public:
    SphereExtinguish();

    /// Casts per second while repeating.
    float checkFrequency = 10.0f;
    /// Radius of the sphere and start radius of each water dose, metres.
    float raycastRadius = 1.0f;
    engine::LayerMask mask = engine::Physics::AllLayers;
    /// Cast on its own from the first frame; otherwise only when SphereExtinguishCast is called.
    bool repeatingRaycast = true;

    /// One cast now: one dose per flammable collider in the sphere, none widening the wet area.
    void SphereExtinguishCast();

    void Start() override;
};

} // namespace Cindral
