/*
 * Supplies the fire dose: a hit becomes one TryToSetOnFire call there.
 */
#include "game/fire/ParticleIgnite.h"

#include "game/fire/FlammableObject.h"

namespace Cindral {

void ParticleIgnite::Dose(FlammableObject& target, const engine::Vector3& point) {
    target.TryToSetOnFire(point, IgnitePowerMultiplier);
}

} // namespace Cindral
