#pragma once

#include <string>

namespace engine {

/// How a navigation mesh is voxelised and which agent it is made for. The defaults suit a person
/// walking a city: pavements, kerbs and steps are walkable, building walls are not.
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;    ///< metres kept clear of walls and obstacles
    float agentHeight = 2.0f;    ///< clearance needed overhead, metres
    float agentMaxClimb = 0.4f;  ///< highest step walked up or down, metres
    float agentMaxSlope = 45.0f; ///< steepest walkable slope, degrees in [0, 90)
    float cellSize = 0.2f;       ///< horizontal voxel edge, metres
    float cellHeight = 0.1f;     ///< vertical voxel edge, metres
    float tileSize = 32.0f;      ///< edge of one square build tile, metres
    float minRegionArea = 2.0f;  ///< walkable islands smaller than this many square metres are dropped

    /// Empty when the settings can build a mesh, else a short reason naming the bad value.
    std::string Problem() const;
};

} // namespace engine
