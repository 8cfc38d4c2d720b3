#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class WindZone;

/// The enabled wind zones of a world, in the order they were enabled.
class WindZones : public WorldService {
public:
    explicit WindZones(World&) {}

    ComponentRegistry<WindZone> zones;
};

} // namespace engine
