#pragma once

#include "engine/math/Types.h"

namespace engine {
class SceneObject;
}

namespace content {

/// The pieces every outdoor scene starts from.
class SceneKit {
public:
    /// A static slab `size` metres square whose top is at y = 0, on the default layer (the one the
    /// firefighter treats as ground).
    static engine::SceneObject* Ground(float size, const engine::Color& colour);
    /// The sun: a directional light from high in the south-east.
    static engine::SceneObject* Sun();
};

} // namespace content
