#pragma once

#include "engine/math/Types.h"

namespace rope {

/// One particle of a generated blueprint, in the rope object's local space.
struct RopeBlueprintParticle {
    engine::Vector3 position{0.0f};
    /// Kilograms, always positive.
    float mass = 0.1f;
    /// Diameter in metres; the collision radius is half of it.
    float thickness = 0.1f;
};

} // namespace rope
