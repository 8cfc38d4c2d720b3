#pragma once

#include "engine/math/Types.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/core/Singleton.h"

#include <optional>

namespace Cindral {

class FlammableObject;

/// The hose's water jet: while running it sweeps a thin sphere along its own up axis a few times a
/// second and gives the flammable object it reaches one water dose, unless a solid surface lies in
/// front of it. The HUD's water button starts and stops it.
class RaycastExtinguish : public game::Singleton<RaycastExtinguish> {
public:
    /// What a blocked-aware sweep reached: the flammable object and the world point where it was hit.
    struct SweepTarget {
        FlammableObject* flammable = nullptr;
        engine::Vector3 point{0.0f};
    };

    RaycastExtinguish();

    /// World-space offset from this object's position to the sweep origin; not rotated with it.
    engine::Vector3 startOffset{0.0f, 0.0f, 0.0f};
    /// Casts per second while running.
    float checkFrequency = 10.0f;
    /// Radius of the swept sphere and start radius of each water dose, metres.
    float raycastRadius = 0.1f;
    /// Radius increment of each water dose, metres.
    float radiusIncrement = 0.01f;
    /// Length of the sweep, metres.
    float maxDist = 3.0f;
    engine::LayerMask mask = engine::Physics::AllLayers;

    /// Starts one more repeating cast, first 1 / checkFrequency seconds from now; pair it with Stop.
    void RunRaycastExtinguish();
    /// Ends every repeating cast this component started.
    void StopRaycastExtinguish();
    /// One cast now.
    void CastRayCastExtinguish();

    /// Sweeps a sphere from `origin` and picks the flammable object listed last among the hits that no
    /// non-trigger, non-flammable hit lies nearer to `origin` than; none when there is no such hit.
    /// The pointer is valid for the current frame.
    static std::optional<SweepTarget> SweepForFlammable(const engine::Vector3& origin, float radius,
                                                        const engine::Vector3& direction, float maxDistance,
                                                        int layerMask);
};

} // namespace Cindral
