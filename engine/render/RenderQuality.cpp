/*
 * Maps a level's position in the list, from 0 to 1, onto one of three fixed presets.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace engine {

RenderQuality RenderQuality::ForLevel(int level, int levelCount) {
    const int last = std::max(levelCount - 1, 0);
    // Out-of-range levels are clamped, and a list of one level or none counts as highest. With six
    // levels the positions are 0, 0.2, 0.4, 0.6, 0.8 and 1, giving two levels per preset.
    const float position =
        last > 0 ? static_cast<float>(std::clamp(level, 0, last)) / static_cast<float>(last) : 1.0f;
    if (position < 1.0f / 3.0f) {
        return {.resolutionScale = 0.75f,
                .shadows = false,
                .shadowMapSize = 0,
                .shadowDistance = 0.0f,
                .particleBudget = 2000};
    }
    if (position < 2.0f / 3.0f) {
        return {.resolutionScale = 1.0f,
                .shadows = true,
                .shadowMapSize = 1024,
                .shadowDistance = 40.0f,
                .particleBudget = 5000};
    }
    return {.resolutionScale = 1.0f,
            .shadows = true,
            .shadowMapSize = 2048,
            .shadowDistance = 60.0f,
            .particleBudget = 10000};
}

} // namespace engine
