#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/core/Singleton.h"
#include "game/missions/Chunk.h"

#include <vector>

namespace game {

/// Streams city chunks: adds a chunk's scene additively and removes it again, each at most once
/// per change of the chunk's loaded flag. With `canRunChunk` set before its first frame it drives
/// itself: every `waitTime` seconds it loads the chunks near the player and unloads the far ones.
class ChunkLoading : public Singleton<ChunkLoading> {
public:
    /// Every chunk marker found before the first frame.
    std::vector<engine::Ref<Chunk>> chunks;
    /// Metres within which a chunk counts as near the player; set on the scene object.
    float checkDistance = 100.0f;
    /// Seconds between checks; set on the scene object.
    float checkOffset = 1.0f;
    /// The prepared wait between checks, `checkOffset` seconds.
    float waitTime = 0.0f;
    /// The player's node as last found: the firefighter, or the truck he drives.
    engine::Ref<engine::Transform> playerTransform;
    bool isLoaded = false;
    /// Streams on its own from the first frame; set on the scene object.
    bool canRunChunk = false;
    /// Metres past `checkDistance` a loaded chunk may stand before it unloads, so a player on a
    /// border does not load and unload the same chunk check after check.
    float unloadMargin = 25.0f;

    void Start() override;

    /// One check: finds the player and, measured on the ground from the player to each chunk's
    /// node, loads every chunk within `checkDistance` and unloads every one beyond it and the margin.
    /// Does nothing while the scene holds no player.
    void CheckChunks();

    /// Starts an additive asynchronous load of the chunk's scene unless it is already loaded; the
    /// flag is set once the engine accepted the load, not when it finishes.
    void LoadScene(Chunk& chunk);
    /// Starts an asynchronous unload of the chunk's scene if it is loaded. A chunk whose scene is
    /// still on its way in stays marked loaded, so it can be unloaded once it arrived.
    void UnloadScene(Chunk& chunk);

private:
    engine::Routine Streaming();
};

} // namespace game
