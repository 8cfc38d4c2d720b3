#pragma once

#include "game/fire/ParticleDoser.h"

namespace Cindral {

/// Water particles: a flammable object the particles hit gets one small water dose per particle
/// that touched it this frame.
class ParticleExtinguish : public ParticleDoser {
public:
    /// Start radius of each water dose, metres.
    float particleExtinquishRadius = 0.1f;
    /// Radius increment of each water dose, metres.
    float incrementalPower = 0.0005f;

protected:
    void Dose(FlammableObject& target, const engine::Vector3& point) override;
};

} // namespace Cindral
