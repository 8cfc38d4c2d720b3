/*
 * Translates between layer names and bits through a table of 32 strings owned by the current world
 * as a service. Lookups therefore depend on which world is current and on the names set before the
 * call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <array>

namespace engine {
namespace {

/// Layer names of one world: project settings that content fills in at start-up.
class LayerNames final : public WorldService {
public:
    explicit LayerNames(World&) {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
    std::array<std::string, 32> names;
};

LayerNames& Names() {
    return World::Current().Service<LayerNames>();
}

} // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            // Setting bits with OR makes repeated names harmless: "Default" and "Water" give 1 |
            // 16 = 17.
            mask |= 1 << layer;
        }
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names().names;
    // When two layers share a name, the lowest index wins.
    for (int layer = 0; layer < 32; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) {
        return {};
    }
    return Names().names[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} is outside 0..31; '{}' was not named", layer, name);
        return;
    }
    Names().names[static_cast<std::size_t>(layer)] = std::move(name);
}

} // namespace engine
