#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

/// The water button's warning pulse: while running, the button fades to red and back to white.
class ChangeWaterButton : public engine::Component {
public:
    /// The water button.
    engine::Ref<engine::SceneObject> waterButton;
    /// Its image, taken at creation.
    engine::Ref<engine::Image> waterButtonImage;
    /// The pulse runs.
    bool waterButtonAnimationRunning = false;
    /// The pulse is on its way back to white.
    bool isReversing = false;
    /// Colour change per second.
    float animationSpeed = 3.0f;
    /// The first one created; later ones remove themselves.
    static inline engine::Ref<ChangeWaterButton> instance;

    void Awake() override;
    void Update() override;
};

} // namespace game
