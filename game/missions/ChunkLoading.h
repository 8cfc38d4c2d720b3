#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/missions/Chunk.h"

#include <vector>

namespace game {

/// Streams city chunks: adds a chunk's scene additively and removes it again, each at most once
/// per change of the chunk's loaded flag. What drives it, and when, is up to its caller.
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
    engine::Ref<engine::Transform> playerTransform;
    bool isLoaded = false;
    bool canRunChunk = false;

    void Start() override;

    /// Starts an additive asynchronous load of the chunk's scene unless it is already loaded; the
    /// flag is set once the engine accepted the load, not when it finishes.
    void LoadScene(Chunk& chunk);
    /// Starts an asynchronous unload of the chunk's scene if it is loaded. A chunk whose scene is
    /// still on its way in stays marked loaded, so it can be unloaded once it arrived.
    void UnloadScene(Chunk& chunk);
};

} // namespace game
