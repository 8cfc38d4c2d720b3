/*
 * Stores an object's detail levels, with heights brought into range and their order checked.
 */
#include "engine/render/LODGroup.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

void LODGroup::SetLODs(std::vector<LOD> lods) {
    for (std::size_t i = 0; i < lods.size(); ++i) {
        lods[i].screenRelativeTransitionHeight = Mathf::Clamp01(lods[i].screenRelativeTransitionHeight);
        // Both heights are clamped by now, so 1.5 followed by 2 compares as 1 and 1 and logs
        // nothing.
        if (i > 0 && lods[i].screenRelativeTransitionHeight > lods[i - 1].screenRelativeTransitionHeight) {
            Log::Warning("LODGroup on '{}': level {} switches at a larger screen height than level {}",
                         name(), i, i - 1);
        }
    }
    lods_ = std::move(lods);
}

} // namespace engine
