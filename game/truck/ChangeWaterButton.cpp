/*
 * Pulses the water button's image once per start: green and blue sink together until green reaches
 * 0.05 or less, then climb back, after which the running flag clears itself. Awake keeps one
 * shared instance and destroys a duplicate's whole object.
 */
#include "game/truck/ChangeWaterButton.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace game {

void ChangeWaterButton::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    waterButtonImage = waterButton->GetComponent<engine::Image>();
}

void ChangeWaterButton::Update() {
    if (!waterButtonAnimationRunning) {
        return;
    }
    const float k = animationSpeed * engine::Time::deltaTime();
    engine::Image& image = *waterButtonImage;
    // Only green and blue pulse; the button stays opaque throughout.
    if (isReversing) {
        image.color = {image.color.r, image.color.g + k, image.color.b + k, 1.0f};
        if (image.color.g >= 1.0f) {
            waterButtonAnimationRunning = false;
            isReversing = false;
            // Removes any overshoot past 1 left by the last step.
            image.color = engine::Color::White();
        }
    } else {
        image.color = {image.color.r, image.color.g - k, image.color.b - k, 1.0f};
        isReversing = image.color.g <= 0.05f;
    }
}

} // namespace game
