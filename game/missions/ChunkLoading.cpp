/*
 * Keeps the city scenes around the player loaded. Start collects the chunk markers once and, if
 * `canRunChunk` is set, starts a loop that runs CheckChunks at once and then after each wait. Each
 * check compares distances and calls LoadScene or UnloadScene, which use the chunk's `isLoaded`
 * flag to skip repeated requests.
 */
#include "game/missions/ChunkLoading.h"

#include "game/truck/CarExtentions.h"

#include "engine/math/VectorMath.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"

namespace game {

void ChunkLoading::Start() {
    chunks.clear();
    for (Chunk* chunk : engine::Find::ObjectsOfType<Chunk>()) {
        chunks.emplace_back(chunk);
    }
    waitTime = checkOffset;
    if (canRunChunk) {
        StartCoroutine(Streaming());
    }
}

engine::Routine ChunkLoading::Streaming() {
    while (true) {
        CheckChunks();
        co_await engine::WaitForSeconds(waitTime);
    }
}

void ChunkLoading::CheckChunks() {
    // While he drives, the firefighter's object is inactive and the truck's door stands for him.
    playerTransform = CarExtentions::FindClosestPlayer(playerTransform ? playerTransform : transform());
    if (!playerTransform) {
        return;
    }
    const engine::Vector3 player = playerTransform->position();
    for (const engine::Ref<Chunk>& chunk : chunks) {
        if (!chunk || !chunk->chunkPosition) {
            continue;
        }
        const engine::Vector3 at = chunk->chunkPosition->position();
        const float distance = engine::VectorMath::Distance({at.x, 0.0f, at.z}, {player.x, 0.0f, player.z});
        // With the defaults, a chunk loads below 100 m and unloads beyond 125 m; at 110 m it keeps
        // whichever state it has.
        if (distance < checkDistance) {
            LoadScene(*chunk);
        } else if (distance > checkDistance + unloadMargin) {
            UnloadScene(*chunk);
        }
    }
}

void ChunkLoading::LoadScene(Chunk& chunk) {
    if (chunk.isLoaded) {
        return;
    }
    // The flag changes only when the request is accepted, so a refused load is tried again at the
    // next check that finds the chunk near.
    if (engine::SceneManager::Get().LoadSceneAsync(chunk.chunkName, engine::LoadSceneMode::Additive)) {
        chunk.isLoaded = true;
    }
}

void ChunkLoading::UnloadScene(Chunk& chunk) {
    if (!chunk.isLoaded) {
        return;
    }
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // A refused unload leaves the flag set, so a later check can ask again.
    if (scenes.UnloadSceneAsync(scenes.GetSceneByName(chunk.chunkName))) {
        chunk.isLoaded = false;
    }
}

} // namespace game
