/*
 * Turns a world point into a lookup in the terrain's height data, using only the object's
 * position, so its rotation and scale have no effect here.
 */
#include "engine/terrain/Terrain.h"

#include "engine/scene/Find.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

Vector3 Terrain::GetPosition() const {
    return transform()->position();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    if (!terrainData) {
        return 0.0f;
    }
    const Vector3 local = worldPosition - GetPosition();
    const Vector3& size = terrainData->size;
    // An axis without positive size reads edge 0 instead of dividing by zero. With size.x 1000, a
    // local x of 250 gives 0.25.
    const float x = size.x > 0.0f ? local.x / size.x : 0.0f;
    const float z = size.z > 0.0f ? local.z / size.z : 0.0f;
    return terrainData->GetInterpolatedHeight(x, z);
}

Terrain* Terrain::activeTerrain() {
    const auto terrains = activeTerrains();
    return terrains.empty() ? nullptr : terrains.front();
}

std::vector<Terrain*> Terrain::activeTerrains() {
    std::vector<Terrain*> enabled;
    for (Terrain* terrain : Find::ObjectsOfType<Terrain>()) {
        if (terrain->enabled()) {
            enabled.push_back(terrain);
        }
    }
    return enabled;
}

} // namespace engine
