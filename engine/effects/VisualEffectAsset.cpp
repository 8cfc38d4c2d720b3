/*
 * Stores the exposed properties in the order given and finds one by a linear search for the exact
 * name; among duplicates the first wins.
 */
#include "engine/effects/VisualEffectAsset.h"

#include "engine/render/Texture.h"

namespace engine {

VisualEffectAsset::VisualEffectAsset(std::string name, std::vector<Property> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {}

int VisualEffectAsset::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        if (properties_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
