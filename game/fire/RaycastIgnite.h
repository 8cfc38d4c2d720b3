#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Cindral {

/// A fixed igniter: a few times a second it sweeps a thin sphere along a world direction and gives
/// the flammable object it reaches one ignition dose, unless a solid surface lies in front of it.
class RaycastIgnite : public engine::Component {
public:
    RaycastIgnite();

    /// World-space offset from this object's position to the sweep origin; not rotated with it.
    engine::Vector3 startOffset{0.0f, 0.0f, 0.0f};
    /// Casts per second while repeating.
    float checkFrequency = 10.0f;
    /// Radius of the swept sphere, metres.
    float raycastRadius = 0.1f;
    /// Ignition power of each dose.
    float IgnitePowerMultiplier = 5.0f;
    /// Length of the sweep, metres.
    float maxDist = 3.0f;
    engine::LayerMask mask = engine::Physics::AllLayers;
    /// World-space sweep direction; not rotated with the object.
    engine::Vector3 direction{0.0f, -1.0f, 0.0f};
    /// Cast on its own from the first frame; otherwise only when CastRayCastIgnite is called.
    bool repeatingRaycast = true;

    /// One cast now.
    void CastRayCastIgnite();

    void Start() override;
};

} // namespace Cindral
