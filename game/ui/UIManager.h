#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"

namespace game {

/// The mission HUD: the mission panel with its "done/required" count and progress bar.
class UIManager : public Singleton<UIManager> {
public:
    /// The mission panel, hidden once the mission is won.
    engine::Ref<engine::SceneObject> questRoot;
    /// Shows "done/required".
    engine::Ref<engine::TextLabel> taskIteration;
    /// From 0 to the mission's required count.
    engine::Ref<engine::Slider> taskIterationBar;

    /// Shows `currentIterations` on the bar and as "n/max" in the count label.
    void ChangeQuestIteration(int currentIterations);
    /// One pulse of the count label, outside the tutorial.
    void TaskItterationTextPulse();
    /// Hands the won mission over to the win screen: hides the panel and empties the bar.
    void EnableQuestWinUI();
};

} // namespace game
