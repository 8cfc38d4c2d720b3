/*
 * Steps the engine's time scale on key presses and mirrors it in a slider and a label. Each step
 * starts from the engine's current scale, not a stored copy, so a change made elsewhere carries
 * over. The display is redrawn only at start and after a key press.
 */
#include "game/effects/TimeScaleUI.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

#include <cstdio>
#include <string>

namespace game {

namespace {
constexpr float kMaxTimeScale = 2.0f;
}

void TimeScaleUI::Start() {
    slider_ = GetComponentInChildren<engine::Slider>();
    text_ = GetComponentInChildren<engine::TextLabel>();
    Refresh();
}

void TimeScaleUI::Update() {
    float scale = engine::Time::timeScale();
    bool changed = false;
    if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) {
        scale += timeIncrement;
        changed = true;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) {
        scale -= timeIncrement;
        changed = true;
    }
    if (!changed) {
        return;
    }
    // Stepping up from 1.9 gives 2.15, which is stored as 2.
    engine::Time::SetTimeScale(engine::Mathf::Clamp(scale, 0.0f, kMaxTimeScale));
    Refresh();
}

void TimeScaleUI::Refresh() {
    const float scale = engine::Time::timeScale();
    // The slider takes a 0 to 1 fraction: scale 0.5 shows as 0.25.
    slider_->SetValue(engine::Mathf::InverseLerp(0.0f, kMaxTimeScale, scale));
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(scale));
    text_->text = std::string("TimeScale: ") + value;
}

} // namespace game
