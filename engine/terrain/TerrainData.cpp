/*
 * Keeps a terrain's trees and its square height field, and interpolates heights between samples.
 * SetHeights either accepts a complete field or clears it, so a resolution_ of at least 2 means
 * heights_ holds resolution_ squared samples. GetInterpolatedHeight relies on that when it indexes
 * without further checks.
 */
#include "engine/terrain/TerrainData.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

TreeInstance TerrainData::GetTreeInstance(int index) const {
    if (index < 0 || index >= treeInstanceCount()) {
        Log::Error("Terrain tree {} is outside 0..{}", index, treeInstanceCount() - 1);
        return {};
    }
    return trees_[static_cast<std::size_t>(index)];
}

void TerrainData::SetTreeInstance(int index, const TreeInstance& tree) {
    if (index < 0 || index >= treeInstanceCount()) {
        Log::Error("Terrain tree {} is outside 0..{}", index, treeInstanceCount() - 1);
        return;
    }
    trees_[static_cast<std::size_t>(index)] = tree;
}

void TerrainData::SetHeights(int resolution, std::vector<float> heights) {
    // One cell needs two samples per side. The resolution is tested first, so a negative value
    // never reaches the unsigned casts.
    if (resolution < 2 ||
        heights.size() != static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution)) {
        Log::Error("Terrain heights need {} x {} samples; got {}", resolution, resolution, heights.size());
        resolution_ = 0;
        heights_.clear();
        return;
    }
    resolution_ = resolution;
    heights_ = std::move(heights);
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    if (resolution_ < 2) {
        return 0.0f;
    }
    const float last = static_cast<float>(resolution_ - 1);
    const float fx = Mathf::Clamp01(x) * last, fz = Mathf::Clamp01(z) * last;
    // Stopping at resolution_ - 2 keeps x0 + 1 inside the row. With 5 samples, x = 1 gives fx = 4,
    // x0 = 3 and tx = 1, which lands on the last sample.
    const int x0 = std::min(static_cast<int>(fx), resolution_ - 2);
    const int z0 = std::min(static_cast<int>(fz), resolution_ - 2);
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    auto at = [this](int column, int row) {
        return heights_[static_cast<std::size_t>(row) * static_cast<std::size_t>(resolution_) +
                        static_cast<std::size_t>(column)];
    };
    const float near = Mathf::LerpUnclamped(at(x0, z0), at(x0 + 1, z0), tx);
    const float far = Mathf::LerpUnclamped(at(x0, z0 + 1), at(x0 + 1, z0 + 1), tx);
    return Mathf::LerpUnclamped(near, far, tz) * size.y;
}

} // namespace engine
