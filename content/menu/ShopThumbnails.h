#pragma once

#include "engine/ui/Sprite.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {
class CharacterPart_SO;
}

namespace content {

/// The pictures on the shops' slots, drawn from the models they sell: a truck from its own model, a
/// clothing item from its piece of the firefighter in its own colours. Each is drawn once per world
/// and kept in the sprite library under the name the slots show.
class ShopThumbnails {
public:
    static constexpr int kSize = 128;

    /// The picture of truck model `model`.
    static engine::Sprite Truck(int model);
    /// The picture of `item`, drawn from its piece of `firefighter` (a firefighter model) and put under
    /// the item's own sprite name; an item whose piece the model lacks keeps the picture it had.
    static void Cloth(const game::CharacterPart_SO& item, const engine::SceneObject& firefighter);
};

} // namespace content
