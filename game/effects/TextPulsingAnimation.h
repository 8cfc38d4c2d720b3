#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}

namespace game {

/// Pulses a text label's font size towards a target size and back, in a loop or once on request.
class TextPulsingAnimation : public engine::Component {
public:
    bool loopPulsing = false;
    /// Set by other code to request one pulse; cleared when the pulse ends.
    bool pulceOnce = false;
    /// Font size the pulse reaches before it turns back.
    float minOrMaxPuslingSize = 0.0f;
    /// Font-size step per frame.
    float pulsingSpeed = 0.0f;

    /// Remembers the label's font size as the size every pulse returns to.
    void Start() override;
    void Update() override;

private:
    void StepLoop(float& size);
    void StepOnce(float& size);

    engine::Ref<engine::TextLabel> text_;
    float startTextFontSize = 0.0f;
    bool isReversing = false;
    bool minOrMaxIsNegative = false;
};

} // namespace game
