#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

/// Marks a part of the city that streams in and out as an additive scene named after this object.
class Chunk : public engine::Component {
public:
    /// A load of its scene was started and no unload since.
    bool isLoaded = false;
    /// The scene to stream: this object's name.
    std::string chunkName;
    /// This object's node.
    engine::Ref<engine::Transform> chunkPosition;

    void Awake() override;
};

} // namespace game
