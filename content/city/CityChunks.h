#pragma once

#include "content/city/CityLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace content {

/// The city's streamed part: the standing scenery of each block (buildings, houses, parked cars,
/// street furniture) is a scene of its own, added while the player is near the block and removed
/// when he is far. Trees (which catch fire), the fire station, the mission board and every
/// mission site stay in the city scene, as do the streets, the navigation mesh and the traffic.
class CityChunks {
public:
    /// Scene names are this prefix, the block's column and row: "City Block 2-3".
    static constexpr const char* kPrefix = "City Block ";
    /// Build indexes of the block scenes start here, past the game's own scenes.
    static constexpr int kFirstBuildIndex = 100;
    /// Metres from the player to a block's centre within which it loads, and how much further it
    /// must be to unload.
    static constexpr float kCheckDistance = 150.0f;
    static constexpr float kUnloadMargin = 25.0f;

    /// Whether `prop` streams with its block rather than standing in the city scene.
    static bool Streams(const CityLayout::Prop& prop);
    /// The name of the block scene `prop` belongs to.
    static std::string ChunkOf(const CityLayout& layout, const CityLayout::Prop& prop);

    /// Registers one scene per block that holds streamed props and places its Chunk marker at the
    /// block's centre under `parent`, with the streamer that loads the blocks round the player. A
    /// block scene built after this city is gone builds nothing.
    static void Build(const CityLayout& layout, engine::SceneObject* parent);
};

} // namespace content
