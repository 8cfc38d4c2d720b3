/*
 * Overrides the authored switch heights of the listed groups once at start, by reading, editing
 * and writing back each level list.
 */
#include "game/effects/LodChangerHelpScript.h"

#include "engine/core/Log.h"

#include <array>
#include <cstddef>

namespace game {

namespace {
constexpr std::array<float, 2> kRoadTransitionHeights{0.4f, 0.3f};
}

void LodChangerHelpScript::Start() {
    for (const engine::Ref<engine::LODGroup>& group : roadLods) {
        lods = group->GetLODs();
        // A group with a single level gets only 0.4; levels past the second keep their heights.
        for (std::size_t level = 0; level < kRoadTransitionHeights.size() && level < lods.size(); ++level) {
            lods[level].screenRelativeTransitionHeight = kRoadTransitionHeights[level];
        }
        group->SetLODs(lods);
    }
    if (!roadLods.empty()) {
        engine::Log::Debug("{}", roadLods.front()->lodCount());
    }
}

} // namespace game
