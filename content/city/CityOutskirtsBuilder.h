#pragma once

#include "content/city/CityLayout.h"

namespace engine {
class SceneObject;
}

namespace content {

/// Builds the planned edge of the city: the rail and street-end boards as solid walls, and the
/// countryside beyond as a few batched meshes per tile of ground, so it stays cheap to build and draw.
class CityOutskirtsBuilder {
public:
    /// Height of the walls' colliders, metres: taller than the rail, so a truck does not ride over it.
    static constexpr float kWallHeight = 2.2f;

    /// The barriers and the countryside of `layout` under `parent`.
    static engine::SceneObject* Build(const CityLayout& layout, engine::SceneObject* parent);
};

} // namespace content
