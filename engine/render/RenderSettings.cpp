/*
 * Resolves the settings through the current world, so they follow whichever world is current.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    return World::Current().Service<RenderSettings>();
}

} // namespace engine
