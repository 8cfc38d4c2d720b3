#include "game/ui/UIManager.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/missions/GameManager.h"
#include "game/missions/Quest.h"

#include <algorithm>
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
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    if (active && active->buildIndex() == GameManager::TUTORIAL) {
        return;
    }
    // A HUD without the count label or its pulse effect shows no pulse; the count itself still updates.
    const engine::TextLabel* label = taskIteration.Get();
    if (auto* effect = label ? label->GetComponent<TextPulsingAnimation>() : nullptr) {
        effect->pulceOnce = true;
    }
}

void UIManager::EnableQuestWinUI() {
    if (engine::SceneObject* panel = questRoot.Get()) {
        panel->SetActive(false);
    }
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetValue(0.0f);
    }
}

namespace {
void SetActiveIfSet(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}
void SetTextIfSet(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* target = label.Get()) {
        target->text = text;
    }
}
} // namespace

void UIManager::ShowQuestUI(const Quest& quest) {
    SetActiveIfSet(questRoot, true);
    SetTextIfSet(questTitleText, quest.questTitle);
    SetTextIfSet(taskTitleText, quest.taskTitle);
    SetTextIfSet(taskDescriptionText, quest.taskDescription);
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetMaxValue(static_cast<float>(quest.iterations));
    }
    ChangeQuestIteration(0);
}

void UIManager::RunTimerInformation(int secondsLeft) {
    const int seconds = std::max(secondsLeft, 0);
    const int remainder = seconds % 60;
    SetTextIfSet(timerText,
                 std::to_string(seconds / 60) + (remainder < 10 ? ":0" : ":") + std::to_string(remainder));
}

void UIManager::EnableQuestFailUI() {
    SetActiveIfSet(questFailUI, true);
}

void UIManager::EnableDisableUIOnFiredObjectCameraAnimationStarted(bool enable) {
    SetActiveIfSet(carControls, enable);
}

void UIManager::EnableDisableWaterButton(bool enable) {
    SetActiveIfSet(waterButton, enable);
}

void UIManager::EnableDisableQuestList(bool enable, engine::Ref<engine::Transform> player) {
    questListPlayer = std::move(player);
    SetActiveIfSet(questList, enable);
}

} // namespace game
