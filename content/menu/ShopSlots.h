#pragma once

#include "engine/math/Types.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {
class Slot;
}

namespace content {

/// The item button both garage shops list their items with: the slot's dark face (the locked-item
/// flash brightens it), icon, title, description, the price strip shown while the item can be bought,
/// the "OWNED" and "IN USE" strips and the selection frame.
class ShopSlots {
public:
    /// A slot at `position` (from the parent's lower-left corner) sized `size`. It is made inactive;
    /// it shows with its panel once the caller has set its item and activated it.
    static game::Slot* Make(const std::string& name, engine::SceneObject* parent, int index,
                            engine::Vector2 position, engine::Vector2 size);
    /// Runs `press` when the slot's button is clicked.
    static void OnPress(game::Slot& slot, std::function<void()> press);
};

} // namespace content
