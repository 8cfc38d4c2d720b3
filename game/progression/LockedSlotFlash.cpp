/*
 * Advances a colour flash step by step; the caller keeps both flags and the image itself holds the
 * current brightness.
 */
#include "game/progression/LockedSlotFlash.h"

namespace game {

void LockedSlotFlash::Step(bool& running, const engine::Ref<engine::Image>& image, bool& reversing,
                           float deltaTime) {
    if (!running) {
        return;
    }
    engine::Color& color = image->color;
    if (color.r > kTurnRed) {
        reversing = true;
    }
    const float d = (reversing ? -kSpeed : kSpeed) * deltaTime;
    color = engine::Color(color.r + d, color.g + d, color.b + d, 1.0f);
    // A step can overshoot the base, so the exact colour is restored here.
    if (color.r < kBaseColor.r) {
        running = false;
        reversing = false;
        color = kBaseColor;
    }
}

} // namespace game
