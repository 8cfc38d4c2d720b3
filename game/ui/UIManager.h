#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"

namespace game {

struct Quest;

/// The mission HUD: the mission panel with its "done/required" count and progress bar.
class UIManager : public Singleton<UIManager> {
public:
    /// The mission panel, hidden once the mission is won.
    engine::Ref<engine::SceneObject> questRoot;
    /// Shows "done/required".
    engine::Ref<engine::TextLabel> taskIteration;
    /// From 0 to the mission's required count.
    engine::Ref<engine::Slider> taskIterationBar;
    /// The running mission's title, task line and task text.
    engine::Ref<engine::TextLabel> questTitleText;
    engine::Ref<engine::TextLabel> taskTitleText;
    engine::Ref<engine::TextLabel> taskDescriptionText;
    /// Shows the remaining mission time.
    engine::Ref<engine::TextLabel> timerText;
    /// The fail screen.
    engine::Ref<engine::SceneObject> questFailUI;
    /// The truck's driving controls.
    engine::Ref<engine::SceneObject> carControls;
    /// The hose's water button.
    engine::Ref<engine::SceneObject> waterButton;
    /// The list of missions to choose from.
    engine::Ref<engine::SceneObject> questList;
    /// The firefighter who opened the mission list.
    engine::Ref<engine::Transform> questListPlayer;

    /// Shows `currentIterations` on the bar and as "n/max" in the count label.
    void ChangeQuestIteration(int currentIterations);
    /// One pulse of the count label, outside the tutorial.
    void TaskItterationTextPulse();
    /// Hands the won mission over to the win screen: hides the panel and empties the bar.
    void EnableQuestWinUI();
    /// Opens the mission panel for `quest`: texts, and an empty bar sized to its required count.
    void ShowQuestUI(const Quest& quest);
    /// Shows `secondsLeft` as minutes and seconds ("m:ss"); negative values show as 0:00.
    void RunTimerInformation(int secondsLeft);
    /// Opens the fail screen.
    void EnableQuestFailUI();
    /// Shows (true) or hides the truck controls around a site fly-over.
    void EnableDisableUIOnFiredObjectCameraAnimationStarted(bool enable);
    /// Shows or hides the water button.
    void EnableDisableWaterButton(bool enable);
    /// Opens or closes the mission list; `player` is who opened it.
    void EnableDisableQuestList(bool enable, engine::Ref<engine::Transform> player = nullptr);
};

} // namespace game
