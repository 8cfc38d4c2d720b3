#pragma once

#include "engine/math/Types.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

#include <string>
#include <vector>

namespace engine {

/// Voxelises one square tile of a NavMeshGeometry and turns it into navigation tile data. Tiles are
/// independent, so a city is built one block of ground at a time.
class NavMeshTileBuilder {
public:
    /// `origin` is the world corner of tile (0, 0). Keeps a reference to `geometry`.
    NavMeshTileBuilder(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                       const Vector3& origin);

    /// Edge of a tile in metres (the settings' tile size rounded to whole cells).
    float tileWorldSize() const { return static_cast<float>(tileCells_) * settings_.cellSize; }
    /// Metres around a tile within which triangles still shape it.
    float margin() const { return static_cast<float>(borderCells_) * settings_.cellSize; }

    /// Empty when the geometry fits the voxel grid, else why not.
    std::string Problem() const;

    /// Tile data for grid cell (`x`, `z`) from the listed triangle numbers; `data` is left empty when
    /// nothing walkable lies there. False with `error` when the voxel pipeline fails or the tile
    /// would hold more than `maxPolygons`.
    bool Build(int x, int z, const std::vector<int>& triangles, int maxPolygons,
               std::vector<unsigned char>& data, std::string& error) const;

private:
    struct TileBuild;

    const NavMeshGeometry& geometry_;
    NavMeshBuildSettings settings_;
    Vector3 origin_;
    int tileCells_;
    int borderCells_;
    int walkableHeight_;
    int walkableClimb_;
    int walkableRadius_;
};

} // namespace engine
