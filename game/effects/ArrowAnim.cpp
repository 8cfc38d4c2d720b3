/*
 * Slides an arrow by a fixed step per frame, with `revers` holding the current heading; 30 units
 * at 0.4 take about 75 frames.
 */
#include "game/effects/ArrowAnim.h"

#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kFarX = 90.0f;
constexpr float kNearX = 60.0f;
constexpr float kStep = 0.4f;
} // namespace

void ArrowAnim::Start() {
    rect_ = &engine::RectTransform::Ensure(*gameObject());
}

void ArrowAnim::Update() {
    engine::Vector2 position = rect_->anchoredPosition();
    if (position.x < kFarX && !revers) {
        position += engine::Vector2(kStep, kStep);
        // Once this turns true the block below runs in the same frame and already takes the first
        // step back.
        revers = position.x >= kFarX;
    }
    if (position.x > kNearX && revers) {
        position -= engine::Vector2(kStep, kStep);
        revers = !(position.x <= kNearX);
    }
    rect_->SetAnchoredPosition(position);
}

} // namespace game
