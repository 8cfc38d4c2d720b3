#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Renderer;

/// One level of detail: its renderers show while the object covers at least
/// `screenRelativeTransitionHeight` of the screen height (0..1).
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

/// Picks which renderers of an object show by how large it appears; finest level first.
class LODGroup : public Component {
public:
    /// A copy of the levels; change it and hand it back with SetLODs.
    std::vector<LOD> GetLODs() const { return lods_; }
    /// Heights are clamped to 0..1; a level higher than the one before it is logged and kept.
    void SetLODs(std::vector<LOD> lods);
    int lodCount() const { return static_cast<int>(lods_.size()); }

private:
    std::vector<LOD> lods_;
};

} // namespace engine
