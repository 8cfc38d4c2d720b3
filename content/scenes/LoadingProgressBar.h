#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace content {

/// Fills the loading screen's bar: the first half follows the scene loads the game manager waits
/// for, the second half the hold that covers the new scene's start-up, so the bar is full just as
/// the screen goes away.
class LoadingProgressBar : public engine::Component {
public:
    /// The bar, 0..1.
    engine::Ref<engine::Slider> bar;
    /// Scaled seconds the screen has stayed up since every load finished.
    float heldSeconds = 0.0f;

    void OnEnable() override;
    void Update() override;

    /// Bar value for `loadProgress` (0..1, every load) after `held` seconds of the hold.
    static float Value(float loadProgress, float held);
};

} // namespace content
