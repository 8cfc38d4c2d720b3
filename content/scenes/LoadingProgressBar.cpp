/*
 * Turns the progress of the pending scene loads, followed by a timed hold, into one slider value
 * each frame.
 */
#include "content/scenes/LoadingProgressBar.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "game/missions/GameManager.h"

#include <algorithm>

namespace content {

void LoadingProgressBar::OnEnable() {
    // Each time the screen is shown the hold starts again from zero.
    heldSeconds = 0.0f;
}

void LoadingProgressBar::Update() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager || manager->sceneLoading.empty()) {
        return;
    }
    // The least advanced load decides; a finished one counts as 1 whatever its progress reads.
    float progress = 1.0f;
    for (const auto& operation : manager->sceneLoading) {
        progress = std::min(progress, operation->isDone() ? 1.0f : operation->progress());
    }
    if (progress >= 1.0f) {
        heldSeconds += engine::Time::deltaTime();
    }
    bar->SetValue(Value(progress, heldSeconds));
}

float LoadingProgressBar::Value(float loadProgress, float held) {
    const float hold = engine::Mathf::Clamp01(held / game::GameManager::kLoadingScreenHold_s);
    // Half the loading with no hold gives 0.25; all loads done and half the hold gives 0.75.
    return 0.5f * engine::Mathf::Clamp01(loadProgress) + 0.5f * hold;
}

} // namespace content
