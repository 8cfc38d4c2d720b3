#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"
#include "game/progression/GraphicsTab.h"
#include "packages/minimap/Minimap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct Quest;

/// The mission HUD: mission panel and card, timer with its low-time warning, tips banner, on-foot
/// and in-truck buttons, crosshair, minimap, top bar, in-world mission list and the pause menu.
/// Every widget is optional: a switch whose widget is not set does nothing.
class UIManager : public Singleton<UIManager> {
public:
    /// Seconds left below which the timer turns red and ticks.
    static constexpr int kLowTime = 30;
    /// Seconds left below which the add-time button is offered.
    static constexpr int kAddTimeOffer = 35;
    /// Seconds left at and below which the timer pulses twice as often.
    static constexpr int kFastPulse = 9;
    /// Font-size bounds of the timer pulse and its two step sizes.
    static constexpr float kPulseMinSize = 40.0f;
    static constexpr float kPulseMaxSize = 60.0f;
    static constexpr float kPulseStep = 0.6f;
    static constexpr float kFastPulseStep = 1.5f;
    /// Most mission-list entries shown at once.
    static constexpr int kMaxQuestListItems = 5;
    /// Seconds after the start before a tip shows, and how long it stays (real time).
    static constexpr float kTipDelay_s = 5.0f;
    static constexpr float kTipShown_s = 20.0f;
    static constexpr float kTipFade_s = 0.5f;
    /// Seconds the settings button takes to glide to its other place.
    static constexpr float kSettingsGlide_s = 0.5f;

    /// The mission panel, hidden on win and fail.
    engine::Ref<engine::SceneObject> questRoot;
    /// Mission panel texts.
    engine::Ref<engine::TextLabel> questTitle, taskTitle, taskDescription;
    /// Shows "done/required"; carries the text-pulse effect.
    engine::Ref<engine::TextLabel> taskIteration;
    /// From 0 to the mission's required count.
    engine::Ref<engine::Slider> taskIterationBar;
    /// The mission's information card.
    engine::Ref<engine::TextLabel> questName, questDescription, questDistance, questComplexity, questCash;
    /// Remaining time as "<seconds> sec", red and pulsing when low.
    engine::Ref<engine::TextLabel> TimerText;
    /// Ticking under 30 seconds.
    engine::Ref<engine::AudioSource> timerSound;
    /// The ticking was started and not stopped since.
    bool timerSoundPlaying = false;
    /// Direction of the timer's font-size pulse (true = shrinking).
    bool timerAnnimationReverse = false;
    /// Offered while less than 35 seconds remain.
    engine::Ref<engine::SceneObject> addTimeButton;
    /// Collapsible task description and the arrow of its handle.
    engine::Ref<engine::SceneObject> description;
    engine::Ref<engine::RectTransform> descriptionHandle;
    /// The in-world mission list, its item parent and the item template.
    engine::Ref<engine::SceneObject> questList;
    engine::Ref<engine::Transform> questListParent;
    engine::Template questItem;
    /// Minimap panel and the map whose follow target switches between firefighter and truck.
    engine::Ref<engine::SceneObject> miniMap;
    engine::Ref<minimap::Minimap> mpp;
    engine::Ref<engine::SceneObject> topBar;
    /// Settings button and its places with the minimap shown / hidden.
    engine::Ref<engine::SceneObject> settingsButton;
    engine::Ref<engine::Transform> settingsPosition, settingsOriginalPosition;
    /// In-truck control group.
    engine::Ref<engine::SceneObject> carCanvas;
    /// Buttons: enter truck, take hose, spray water, siren, flashers.
    engine::Ref<engine::SceneObject> carImage, hoseImage, waterImage, sirenImage, flasherImage;
    engine::Ref<engine::SceneObject> crosshair;
    /// Reach (metres) within which the enter-truck and take-hose buttons show.
    float carDistance = 0.0f;
    float hoseDistance = 0.0f;
    /// The settings panel's graphics tab, which applies quality and frame rate at the start.
    engine::Ref<GraphicsTab> graphics;
    /// Tips banner and its text.
    engine::Ref<engine::CanvasGroup> tipSquare;
    engine::Ref<engine::TextLabel> tipTMP;
    /// The catalogue as it was when the mission list last opened.
    std::vector<std::shared_ptr<Quest>> quests;
    std::array<std::string, 7> tips{
        "On average, easy-level objects can be extinguished in 12-15 seconds",
        "To make sure you are putting out a fire, make sure the fire icon resizes",
        "In order to increase your survival rate, buy items from the store",
        "In order to unlock equipment of the third level, you need to buy equipment of the second level",
        "To earn more money from the mission, use the Double Reward",
        "On average, medium-level objects can be extinguished in 30-40 seconds",
        "Each time you complete a mission, you get experience that increases your level. The higher "
        "the level, the harder the tasks",
    };

    /// Compact "m:ss" timer read-out, kept beside `TimerText` for layouts that show minutes.
    engine::Ref<engine::TextLabel> timerText;
    /// Opened with the fail screen, for layouts that keep their own fail panel.
    engine::Ref<engine::SceneObject> questFailUI;
    /// Switched with `carCanvas` around a site fly-over.
    engine::Ref<engine::SceneObject> carControls;
    /// Switched with `waterImage`.
    engine::Ref<engine::SceneObject> waterButton;
    /// The firefighter who opened the mission list.
    engine::Ref<engine::Transform> questListPlayer;

    void Awake() override;
    /// Quality 0 stored and applied, the stored frame-rate choice applied, the tip scheduled.
    void Start() override;

    /// Fills the mission panel and card for `quest`; the bar runs from 0 to its required count.
    void ShowQuestUI(const Quest& quest);
    /// Shows `currentIterations` on the bar and as "n/max" in the count label.
    void ChangeQuestIteration(int currentIterations);
    /// One pulse of the count label, outside the tutorial.
    void TaskItterationTextPulse();
    /// One timer report: text, add-time offer, colour, ticking and one pulse step.
    void RunTimerInformation(int remainTime);
    /// Hands the won mission to the win screen: panel hidden, bar emptied, "CompleteQuest" sent.
    void EnableQuestWinUI();
    /// Hands the failed mission to the fail screen: panel hidden, bar emptied, "FailQuest" sent.
    void EnableQuestFailUI();
    /// Shows (true) or hides the truck controls and the truck button around a site fly-over.
    void EnableDisableUIOnFiredObjectCameraAnimationStarted(bool state);
    /// In-truck controls shown = `state`, on-foot ones = !`state`; the minimap follows `target`.
    void DisableEnableCarCanvas(bool state, engine::Ref<engine::SceneObject> target);
    /// As above, leaving the minimap's target alone.
    void DisableEnableCarCanvas(bool state);
    /// Truck button shown when `canRun` and the door is nearer than `carDistance`; hose button when
    /// the hose point is nearer than `hoseDistance`.
    void DisableEnableCarButtons(float distanceCar, float distanceHose, bool canRun);
    /// Water button shown while the hose is held.
    void EnableDisableWaterButton(bool equipedHose);
    void EnableDisableCrosshair(bool canShoot);
    /// Minimap shown = `state`; the settings button glides to its matching place.
    void EnableDisableMinimap(bool state);
    void EnableDisableTopBar(bool state);
    /// Opens (with up to 5 fresh items) or closes the mission list; `currentPlayer` opened it.
    void EnableDisableQuestList(bool state, engine::Ref<engine::Transform> currentPlayer = nullptr);
    /// Folds or unfolds the task description, flipping its handle arrow.
    void EnableDisableDescription();
    /// Pause menu toggle: shown stops the clock and silences everything; hidden restores both.
    void EnableDisableSettings(engine::Ref<engine::SceneObject> menu);
    /// Back to the main menu.
    void ReturnToMain();
    /// Plays the running mission again from its start: the scene being played loads afresh, with
    /// the mission chosen before.
    void RestartMission();
    /// Shows a random tip for 20 seconds (never in the tutorial).
    void TipAppearing();
};

} // namespace game
