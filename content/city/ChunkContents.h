#pragma once

#include "content/city/CityLayout.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace content {

/// On a block's Chunk marker: the props its scene builds. The scene's builder holds them weakly,
/// so a block scene asked for after its city is gone builds nothing.
class ChunkContents : public engine::Component {
public:
    std::shared_ptr<const std::vector<CityLayout::Prop>> props;
};

} // namespace content
