/*
 * Gathers the existing chunks once at start and streams a chunk's scene in or out on request, with
 * isLoaded turning repeated requests into no-ops.
 */
#include "game/missions/ChunkLoading.h"

#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"

namespace game {

void ChunkLoading::Start() {
    chunks.clear();
    for (Chunk* chunk : engine::Find::ObjectsOfType<Chunk>()) {
        chunks.emplace_back(chunk);
    }
    waitTime = checkOffset;
}

void ChunkLoading::LoadScene(Chunk& chunk) {
    if (chunk.isLoaded) {
        return;
    }
    // The flag follows the request, not its completion; a refused load leaves it false, so a later
    // call can try again.
    if (engine::SceneManager::Get().LoadSceneAsync(chunk.chunkName, engine::LoadSceneMode::Additive)) {
        chunk.isLoaded = true;
    }
}

void ChunkLoading::UnloadScene(Chunk& chunk) {
    if (!chunk.isLoaded) {
        return;
    }
    engine::SceneManager& scenes = engine::SceneManager::Get();
    if (scenes.UnloadSceneAsync(scenes.GetSceneByName(chunk.chunkName))) {
        chunk.isLoaded = false;
    }
}

} // namespace game
