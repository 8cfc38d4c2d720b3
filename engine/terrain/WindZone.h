#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class WindZoneMode { Directional, Spherical };

/// Wind that pushes particles (of systems with external forces) and that vegetation sways in. A
/// directional zone blows along the object's forward axis everywhere; a spherical one blows outward
/// from the object's position and fades to nothing at `radius`.
class WindZone : public Component {
public:
    WindZoneMode mode = WindZoneMode::Directional;
    /// Metres of reach of a spherical zone.
    float radius = 20.0f;
    /// Base strength, metres per second squared on a particle.
    float windMain = 1.0f;
    /// Strength of the gusty noise added in every direction.
    float windTurbulence = 1.0f;
    /// Fraction of `windMain` by which the wind swells and ebbs.
    float windPulseMagnitude = 0.5f;
    /// Swells per second.
    float windPulseFrequency = 0.01f;

    /// The acceleration this zone gives at a world position at `time` seconds.
    Vector3 ForceAt(const Vector3& position, float time) const;
    /// The summed acceleration of every enabled zone on an active object in the current world.
    static Vector3 TotalForceAt(const Vector3& position, float time);
    /// True when the current world has at least one enabled zone on an active object.
    static bool AnyActive();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
