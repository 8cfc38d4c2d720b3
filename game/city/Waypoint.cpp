/*
 * Spreads walkers over a walkway by returning a random point between its two edges.
 */
#include "game/city/Waypoint.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace game {

engine::Vector3 Waypoint::GetPosition() const {
    const engine::Transform* self = transform();
    const engine::Vector3 halfWidth = self->right() * (with / 2.0f);
    const engine::Vector3 a = self->position() + halfWidth;
    const engine::Vector3 b = self->position() - halfWidth;
    // A random value of 0 gives edge `a`, 0.5 the node itself.
    return a + (b - a) * engine::Random::Value();
}

} // namespace game
