#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

#include <vector>

namespace game {

/// The settings panel's graphics tab: one row of buttons picks the quality level, one the frame
/// rate. Each choice applies at once and is stored, so the next start applies it again.
class GraphicsTab : public engine::Component {
public:
    static constexpr const char* kQualityKey = "Quality";
    static constexpr const char* kFpsKey = "FPS";

    /// The text label recoloured last.
    engine::Ref<engine::TextLabel> graphicSettingTMP;
    /// Sprites of an unselected and of the selected choice button.
    engine::Sprite background, activeBackground;
    /// Quality buttons; position = quality level. Each button's first child carries its label.
    std::vector<engine::Ref<engine::Button>> qualitySettings;
    /// Frame-rate buttons; position = choice (0 → 30, 1 → 60, 2 → 120 frames per second).
    std::vector<engine::Ref<engine::Button>> fpsSettings;
    /// The frame-rate read-out of the panel.
    engine::Ref<engine::SceneObject> fpsCounter;

    /// Applies the stored quality and frame-rate choices (default 0 each).
    void Start() override;

    /// Highlights button `index`, selects quality level `index` with its expensive changes and
    /// stores it.
    void QualityChange(int index);
    /// Stores the choice, sets the target frame rate for choices 0-2 (others leave it) and
    /// highlights button `index`.
    void FPSChange(int index);

    /// Frames per second of choice `index`; -1 for an unknown choice.
    static int FrameRateOf(int index);

private:
    void Highlight(const std::vector<engine::Ref<engine::Button>>& buttons, int index);
};

} // namespace game
