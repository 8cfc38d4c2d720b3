#include "game/ui/UIManager.h"

#include "engine/math/Mathf.h"

#include <string>

namespace game {

void UIManager::ChangeQuestIteration(int currentIterations) {
    float required = 0.0f;
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetValue(static_cast<float>(currentIterations));
        required = bar->maxValue();
    }
    if (engine::TextLabel* label = taskIteration.Get()) {
        label->text =
            std::to_string(currentIterations) + "/" + std::to_string(engine::Mathf::RoundToInt(required));
    }
}

void UIManager::TaskItterationTextPulse() {
    // The count label carries no pulse effect yet; the HUD's text effects will answer this.
}

void UIManager::EnableQuestWinUI() {
    if (engine::SceneObject* panel = questRoot.Get()) {
        panel->SetActive(false);
    }
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetValue(0.0f);
    }
}

} // namespace game
