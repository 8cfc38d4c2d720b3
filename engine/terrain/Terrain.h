#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace engine {

class TerrainData;

/// A terrain placed in the scene: its data's size and trees, with its corner at the object's position.
class Terrain : public Component {
public:
    std::shared_ptr<TerrainData> terrainData;

    /// World position of the terrain's corner (the object's position).
    Vector3 GetPosition() const;
    /// Height of the ground below a world point, in metres above the terrain's corner; 0 while flat or
    /// without data.
    float SampleHeight(const Vector3& worldPosition) const;

    /// The first enabled terrain on an active object, in creation order; null when there is none.
    static Terrain* activeTerrain();
    /// Every enabled terrain on an active object, in creation order.
    static std::vector<Terrain*> activeTerrains();
};

} // namespace engine
