#pragma once

#include "engine/math/Types.h"
#include "engine/terrain/TreeInstance.h"
#include "engine/terrain/TreePrototype.h"

#include <vector>

namespace engine {

/// The shape and vegetation of a terrain, shared by handle: its size, an optional height field and the
/// trees painted on it.
class TerrainData {
public:
    /// Metres across (x), of greatest height (y) and deep (z).
    Vector3 size{1000.0f, 600.0f, 1000.0f};

    std::vector<TreePrototype> treePrototypes;

    const std::vector<TreeInstance>& treeInstances() const { return trees_; }
    void SetTreeInstances(std::vector<TreeInstance> trees) { trees_ = std::move(trees); }
    int treeInstanceCount() const { return static_cast<int>(trees_.size()); }
    /// A default tree (and a log line) for an out-of-range index.
    TreeInstance GetTreeInstance(int index) const;
    /// Out-of-range indexes are logged and ignored.
    void SetTreeInstance(int index, const TreeInstance& tree);

    /// Samples per side of the height field; 0 while the terrain is flat.
    int heightmapResolution() const { return resolution_; }
    /// A square field of `resolution` x `resolution` heights (0..1 of size.y), row by row along z; a
    /// list of the wrong length leaves the terrain flat.
    void SetHeights(int resolution, std::vector<float> heights);
    /// Height in metres above the terrain's base at a point given as 0..1 across x and z (clamped),
    /// interpolated between samples; 0 while flat.
    float GetInterpolatedHeight(float x, float z) const;

private:
    std::vector<TreeInstance> trees_;
    int resolution_ = 0;
    std::vector<float> heights_;
};

} // namespace engine
