/*
 * Shuts SDL down completely once SDL_WasInit reports no subsystem still running.
 */
#include "engine/platform/SdlLibrary.h"

#include <SDL.h>

namespace engine {

void SdlLibrary::ReleaseIfUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

} // namespace engine
