/*
 * Steps the label's font size once per frame between its starting size and the target, using
 * isReversing to remember the direction. Looping and single pulses share that flag and the same
 * working size, so with both enabled their steps add up in one frame.
 */
#include "game/effects/TextPulsingAnimation.h"

#include "engine/ui/TextLabel.h"

namespace game {

void TextPulsingAnimation::Start() {
    text_ = GetComponent<engine::TextLabel>();
    startTextFontSize = text_->fontSize;
    // Tells whether the pulse shrinks or grows, which decides the comparisons used in both step
    // methods.
    minOrMaxIsNegative = minOrMaxPuslingSize < startTextFontSize;
}

void TextPulsingAnimation::Update() {
    float size = text_->fontSize;
    if (loopPulsing) {
        StepLoop(size);
    }
    if (pulceOnce) {
        StepOnce(size);
    }
    text_->fontSize = size;
}

void TextPulsingAnimation::StepLoop(float& size) {
    const float target = minOrMaxPuslingSize;
    if (minOrMaxIsNegative) {
        // Both checks run in sequence, so the frame that reaches the target also takes the first
        // step back: from 20 towards 18 by 1, the label shows 19, 19, 20.
        if (size > target && !isReversing) {
            size -= pulsingSpeed;
            isReversing = size <= target;
        }
        if (size < startTextFontSize && isReversing) {
            size += pulsingSpeed;
            isReversing = !(size >= startTextFontSize);
        }
        return;
    }
    if (size < target && !isReversing) {
        size += pulsingSpeed;
        isReversing = size >= target;
    }
    if (size > startTextFontSize && isReversing) {
        size -= pulsingSpeed;
        isReversing = !(size <= startTextFontSize);
    }
}

void TextPulsingAnimation::StepOnce(float& size) {
    const float step = isReversing ? pulsingSpeed : -pulsingSpeed;
    bool ended = false;
    if (minOrMaxIsNegative) {
        size += step;
        if (size <= minOrMaxPuslingSize) {
            isReversing = true;
        }
        ended = size >= startTextFontSize;
    } else {
        // `step` is signed for shrinking, so growing subtracts it.
        size -= step;
        if (size >= minOrMaxPuslingSize) {
            isReversing = true;
        }
        ended = size <= startTextFontSize;
    }
    if (ended) {
        pulceOnce = false;
        isReversing = false;
        // Snapping removes rounding drift left by repeated float steps.
        size = startTextFontSize;
    }
}

} // namespace game
