#include "engine/nav/NavMeshBuildSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {
// Tiny tiles spend more on their borders than on their inside; huge ones overflow the 16-bit vertex
// indices of a tile on a dense city block.
constexpr float kMinTileCells = 16.0f;
constexpr float kMaxTileCells = 1024.0f;
// Erosion and walkable heights are stored per voxel in bytes.
constexpr float kMaxVoxelSpan = 254.0f;
} // namespace

std::string NavMeshBuildSettings::Problem() const {
    const float values[] = {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope,
                            cellSize,    cellHeight,  tileSize,      minRegionArea};
    for (float value : values) {
        if (!std::isfinite(value)) {
            return "a setting is not a finite number";
        }
    }
    if (cellSize <= 0.0f || cellHeight <= 0.0f) {
        return fmt::format("cell size {} and cell height {} must be positive", cellSize, cellHeight);
    }
    if (agentRadius < 0.0f || agentMaxClimb < 0.0f || minRegionArea < 0.0f) {
        return "agent radius, climb and minimum region area must not be negative";
    }
    if (agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f) {
        return fmt::format("agent slope {} must lie in [0, 90) degrees", agentMaxSlope);
    }
    if (agentHeight < cellHeight * 3.0f) {
        return fmt::format("agent height {} must be at least three cell heights", agentHeight);
    }
    if (agentRadius / cellSize > kMaxVoxelSpan || agentHeight / cellHeight > kMaxVoxelSpan ||
        agentMaxClimb / cellHeight > kMaxVoxelSpan) {
        return "agent size is too large for the cell size";
    }
    const float tileCells = tileSize / cellSize;
    if (tileCells < kMinTileCells || tileCells > kMaxTileCells) {
        return fmt::format("tile size {} m must span {} to {} cells", tileSize, kMinTileCells, kMaxTileCells);
    }
    return {};
}

} // namespace engine
