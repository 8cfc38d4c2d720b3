#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class TextLabel;
} // namespace engine

namespace game {

/// Debug control of the time scale: the up and down arrows change it in quarter steps within [0, 2];
/// the slider and label in its children show it.
class TimeScaleUI : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    void Refresh();

    float timeIncrement = 0.25f;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<engine::TextLabel> text_;
};

} // namespace game
