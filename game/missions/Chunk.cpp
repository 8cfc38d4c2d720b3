/*
 * Marks the chunk as not loaded and caches its scene name and node on waking.
 */
#include "game/missions/Chunk.h"

namespace game {

void Chunk::Awake() {
    isLoaded = false;
    chunkName = name();
    chunkPosition = transform();
}

} // namespace game
