/*
 * Start binds the rectangle that Update resizes in place, and isReverse carries the direction from
 * one frame to the next.
 */
#include "game/services/PulsingGetFreeCoins.h"

#include "engine/core/SceneObject.h"

namespace game {

void PulsingGetFreeCoins::Start() {
    rectTransform = GetComponent<engine::RectTransform>();
    imageStartSize = rectTransform->sizeDelta;
    isReverse = false;
}

void PulsingGetFreeCoins::Update() {
    engine::Vector2& size = rectTransform->sizeDelta;
    if (isReverse) {
        if (size.x <= kMinWidth) {
            return;
        }
        size.x -= kWidthStep;
        size.y -= kHeightStep;
        if (size.x > kMinWidth) {
            return;
        }
        // Control falls through to the growing step, so a frame that shrinks 452 to 450 ends at
        // 452 again.
        isReverse = false;
    }
    if (size.x < kMaxWidth) {
        size.x += kWidthStep;
        size.y += kHeightStep;
        if (size.x >= kMaxWidth) {
            isReverse = true;
        }
    }
}

} // namespace game
