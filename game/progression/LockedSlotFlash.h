#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"

namespace game {

/// The flash both shops play on the slot before a locked item, so the player sees which item to buy
/// first: the image brightens from its dark base until its red passes 0.6, darkens back and ends on
/// the base colour.
class LockedSlotFlash {
public:
    /// The slots' dark base colour the flash ends on.
    static constexpr engine::Color kBaseColor{0.145f, 0.149f, 0.149f, 1.0f};
    /// Red level past which the flash turns back.
    static constexpr float kTurnRed = 0.6f;
    /// Colour change per second on each of red, green and blue.
    static constexpr float kSpeed = 0.9f;

    /// Advances the flash by `deltaTime` while `running`; clears `running` and `reversing` when it ends.
    static void Step(bool& running, const engine::Ref<engine::Image>& image, bool& reversing,
                     float deltaTime);
};

} // namespace game
