#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

/// A tips panel the player opens and closes: its image, the images below it and their captions
/// fade in or out together, one twentieth of the way per frame.
class TipAnimation : public engine::Component {
public:
    /// Alpha added or taken per frame.
    static constexpr float kFadeStep = 0.05f;

    /// The panel is (being) shown.
    bool isOpen = false;
    /// The panel's image; taken from the first child before the first frame.
    engine::Ref<engine::Image> tipsImage;

    /// Toggles the panel.
    void OpenOrCloseTip();

    void Start() override;
    void Update() override;

private:
    /// Moves every faded graphic's alpha by `step`, kept within 0..1.
    void Fade(float step);
};

} // namespace game
