/*
 * Supplies the water dose: a hit becomes one IncrementalExtinguish call at the contact point.
 */
#include "game/fire/ParticleExtinguish.h"

#include "game/fire/FlammableObject.h"

namespace Cindral {

void ParticleExtinguish::Dose(FlammableObject& target, const engine::Vector3& point) {
    target.IncrementalExtinguish(point, particleExtinquishRadius, incrementalPower);
}

} // namespace Cindral
