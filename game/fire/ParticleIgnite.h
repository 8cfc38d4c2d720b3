#pragma once

#include "game/fire/ParticleDoser.h"

namespace Cindral {

/// Burning particles (sparks, a flamethrower): a flammable object the particles hit gets one
/// ignition dose per particle that touched it this frame.
class ParticleIgnite : public ParticleDoser {
public:
    /// Ignition power of each dose.
    float IgnitePowerMultiplier = 5.0f;

protected:
    void Dose(FlammableObject& target, const engine::Vector3& point) override;
};

} // namespace Cindral
