#pragma once

#include "engine/scene/Templates.h"

namespace engine {

/// A kind of terrain tree: the template a live copy of it is built from.
struct TreePrototype {
    Template prefab;
};

} // namespace engine
