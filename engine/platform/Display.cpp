#include "engine/platform/Display.h"

#include "engine/platform/LeakCheckPause.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool Display::HasDisplay() {
    // Without a named display SDL would try framebuffer consoles and similar, which no player wants.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return false;
    }
    const LeakCheckPause driverAllocations;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SdlLibrary::ReleaseIfUnused();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SdlLibrary::ReleaseIfUnused();
    return true;
}

} // namespace engine
