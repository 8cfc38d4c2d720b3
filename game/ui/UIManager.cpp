/*
 * Pushes mission state into the HUD's widgets on request from other game code. ShowQuestUI comes
 * first for a mission, since it sets the bar's range that ChangeQuestIteration reads back;
 * RunTimerInformation then takes the remaining seconds, and the win and fail calls clear the panel
 * and hand over to the result screen. Several switches write the same buttons, so the latest call
 * decides what is seen. The pause toggle, scene loading and the delayed tip work independently of
 * that mission flow.
 */
#include "game/ui/UIManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/firefighter/Joystick.h"
#include "game/missions/GameManager.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/ui/DistanceText.h"
#include "packages/analytics/Analytics.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/tween/Tweens.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

// Lets callers switch a widget without checking it: an empty reference is skipped.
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

// Without an active scene this is false, so the HUD behaves as in a normal mission.
bool InTutorial() {
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    return active && active->buildIndex() == GameManager::TUTORIAL;
}

/// One step of the timer's font-size pulse; turns at the pulse bounds.
void PulseStep(engine::TextLabel& label, bool& reverse, float step) {
    // The direction turns only after a bound has been passed, so the size can overshoot by part of
    // a step: growing from 59.8 by 0.6 gives 60.4, and the next step shrinks.
    if (reverse) {
        label.fontSize -= step;
        reverse = label.fontSize >= UIManager::kPulseMinSize;
    } else {
        label.fontSize += step;
        reverse = label.fontSize > UIManager::kPulseMaxSize;
    }
}

} // namespace

void UIManager::Awake() {
    // The name must match the one Start passes to Invoke; registering in Awake makes it known
    // before Start schedules it.
    RegisterOperation("TipAppearing", [this] { TipAppearing(); });
}

void UIManager::Start() {
    // Quality is overwritten at every start, so an earlier choice is not carried over, while the
    // frame-rate choice is read back from the store.
    engine::PlayerPrefs::SetInt(GraphicsTab::kQualityKey, 0);
    if (GraphicsTab* tab = graphics.Get()) {
        tab->QualityChange(0);
        tab->FPSChange(engine::PlayerPrefs::GetInt(GraphicsTab::kFpsKey, 0));
    }
    Invoke("TipAppearing", kTipDelay_s);
}

void UIManager::ShowQuestUI(const Quest& quest) {
    SetActiveIfSet(questRoot, true);
    SetTextIfSet(questComplexity, QuestSystem::ComplexityName(quest.complexity));
    SetTextIfSet(questCash, std::to_string(quest.moneyReward));
    SetTextIfSet(questName, quest.taskTitle);
    SetTextIfSet(questDescription, quest.taskDescription);
    // The distance the mission map measured from the station; a mission started another way has none.
    SetTextIfSet(questDistance, quest.distanceToQuest > 0.0f ? DistanceText::Of(quest.distanceToQuest) : "");
    SetTextIfSet(questTitle, quest.questTitle);
    SetTextIfSet(taskTitle, quest.taskTitle);
    SetTextIfSet(taskDescription, quest.taskDescription);
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetMinValue(0.0f);
        // This maximum is also where ChangeQuestIteration gets the required count from.
        bar->SetMaxValue(static_cast<float>(quest.iterations));
    }
    SetTextIfSet(taskIteration, "0/" + std::to_string(quest.iterations));
}

void UIManager::ChangeQuestIteration(int currentIterations) {
    float required = 0.0f;
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetValue(static_cast<float>(currentIterations));
        // Read back from the bar, so the text agrees with the range set by ShowQuestUI: 3 done out
        // of 5 reads "3/5".
        required = bar->maxValue();
    }
    SetTextIfSet(taskIteration, std::to_string(currentIterations) + "/" +
                                    std::to_string(engine::Mathf::RoundToInt(required)));
}

void UIManager::TaskItterationTextPulse() {
    if (InTutorial()) {
        return;
    }
    // A HUD without the count label or its pulse effect shows no pulse; the count itself still updates.
    const engine::TextLabel* label = taskIteration.Get();
    // Only raises the effect's flag; the animation itself belongs to that component.
    if (auto* effect = label ? label->GetComponent<TextPulsingAnimation>() : nullptr) {
        effect->pulceOnce = true;
    }
}

// Each call is one report and moves the pulse by one report's worth, so the pulse speed follows
// how often this is called.
void UIManager::RunTimerInformation(int remainTime) {
    // Clamped so the minute read-out stops at 0:00. The padding turns 65 seconds into "1:05".
    const int shown = std::max(remainTime, 0);
    const int remainder = shown % 60;
    SetTextIfSet(timerText,
                 std::to_string(shown / 60) + (remainder < 10 ? ":0" : ":") + std::to_string(remainder));

    SetTextIfSet(TimerText, std::to_string(remainTime) + " sec");
    SetActiveIfSet(addTimeButton, remainTime < kAddTimeOffer);
    engine::TextLabel* label = TimerText.Get();
    if (label) {
        label->color = remainTime < kLowTime ? engine::Color(1, 0, 0) : engine::Color(1, 1, 1);
    }
    if (remainTime >= kLowTime) {
        // Added time that lifts the count above 30 ends the ticking. At exactly 30 the sound is
        // left as it is, and none is started.
        if (remainTime != kLowTime && timerSoundPlaying) {
            if (engine::AudioSource* sound = timerSound.Get()) {
                sound->Stop();
            }
            timerSoundPlaying = false;
        }
        return;
    }
    // The flag lets Play run once per low-time stretch instead of restarting the sound at every
    // report. It is set even when no sound is assigned.
    if (!timerSoundPlaying) {
        if (engine::AudioSource* sound = timerSound.Get()) {
            sound->Play();
        }
        timerSoundPlaying = true;
    }
    if (label) {
        PulseStep(*label, timerAnnimationReverse, kPulseStep);
        // The fast stretch adds a second, larger step to the first, 0.6 + 1.5 = 2.1 in one
        // direction. The direction may turn between the two.
        if (remainTime <= kFastPulse) {
            PulseStep(*label, timerAnnimationReverse, kFastPulseStep);
        }
    }
    // Reports can only fall below zero when the time-up was missed; the ticking must still end.
    if (remainTime <= 0) {
        if (engine::AudioSource* sound = timerSound.Get()) {
            sound->Stop();
        }
        // Cleared so that a later low-time stretch can start the sound again.
        timerSoundPlaying = false;
    }
}

void UIManager::EnableQuestWinUI() {
    // The panel goes first, so a win screen missing a reference still leaves a clean HUD. The
    // result screen makes its own offers, so the add-time offer goes with the panel.
    SetActiveIfSet(questRoot, false);
    SetActiveIfSet(addTimeButton, false);
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetValue(0.0f);
    }
    UIWinScript::Instance()->OnWin();
    analytics::Analytics::AddProgressionEvent(analytics::ProgressionStatus::Complete, "CompleteQuest");
}

// Keeps the win path's order: the mission panel and the add-time offer are gone before the fail
// screen takes over.
void UIManager::EnableQuestFailUI() {
    SetActiveIfSet(questRoot, false);
    SetActiveIfSet(addTimeButton, false);
    if (engine::Slider* bar = taskIterationBar.Get()) {
        bar->SetValue(0.0f);
    }
    SetActiveIfSet(questFailUI, true);
    UIWinScript::Instance()->OnFail();
    analytics::Analytics::AddProgressionEvent(analytics::ProgressionStatus::Fail, "FailQuest");
}

// The truck button is switched here without regard to distance; the next DisableEnableCarButtons
// call decides it again.
void UIManager::EnableDisableUIOnFiredObjectCameraAnimationStarted(bool state) {
    SetActiveIfSet(carCanvas, state);
    SetActiveIfSet(carImage, state);
    SetActiveIfSet(carControls, state);
}

void UIManager::DisableEnableCarCanvas(bool state, engine::Ref<engine::SceneObject> target) {
    // The overload switches the controls; only the minimap's target is added here.
    DisableEnableCarCanvas(state);
    if (minimap::Minimap* map = mpp.Get()) {
        map->followTarget = std::move(target);
    }
}

void UIManager::DisableEnableCarCanvas(bool state) {
    SetActiveIfSet(carCanvas, state);
    SetActiveIfSet(sirenImage, state);
    SetActiveIfSet(flasherImage, state);
    // Taking the truck hides the hose button, and leaving it shows the button whatever the
    // distance, until DisableEnableCarButtons applies the reach.
    SetActiveIfSet(hoseImage, !state);
    // The stick is cached while visible, so it is found again once hidden.
    if (Joystick* stick = Joystick::Current().Get()) {
        if (engine::Image* background = stick->backgroundImage.Get()) {
            // Only the background image's object is switched, opposite to the truck controls.
            background->gameObject()->SetActive(!state);
        }
    }
}

void UIManager::DisableEnableCarButtons(float distanceCar, float distanceHose, bool canRun) {
    // Both comparisons are strict, so a reach left at 0 shows no button for any distance from 0
    // up. canRun gates only the truck button.
    SetActiveIfSet(carImage, canRun && distanceCar < carDistance);
    SetActiveIfSet(hoseImage, distanceHose < hoseDistance);
}

void UIManager::EnableDisableWaterButton(bool equipedHose) {
    SetActiveIfSet(waterImage, equipedHose);
    SetActiveIfSet(waterButton, equipedHose);
}

void UIManager::EnableDisableCrosshair(bool canShoot) {
    SetActiveIfSet(crosshair, canShoot);
}

void UIManager::EnableDisableMinimap(bool state) {
    SetActiveIfSet(miniMap, state);
    engine::SceneObject* button = settingsButton.Get();
    const engine::Transform* place = (state ? settingsPosition : settingsOriginalPosition).Get();
    if (button && place) {
        // A glide still under way is ended first; otherwise two tweens would pull the button
        // toward different places when the minimap is switched quickly.
        tween::Tweens::Kill(button->transform());
        tween::Tweens::Move(button->transform(), place->position(), kSettingsGlide_s);
    }
}

void UIManager::EnableDisableTopBar(bool state) {
    SetActiveIfSet(topBar, state);
}

void UIManager::EnableDisableQuestList(bool state, engine::Ref<engine::Transform> currentPlayer) {
    questListPlayer = std::move(currentPlayer);
    SetActiveIfSet(questList, state);
    engine::Transform* parent = questListParent.Get();
    if (!parent) {
        return;
    }
    // A local copy, so destroying the items cannot disturb the list being walked. Old items go on
    // closing as well as on opening, which keeps repeated openings from piling up entries.
    const std::vector<engine::Transform*> items = parent->children();
    for (engine::Transform* child : items) {
        engine::Destroy(child->gameObject());
    }
    if (!state) {
        return;
    }
    quests = QuestSystem::Instance()->quests;
    // Eight missions give five items, three give three, and an empty catalogue gives none.
    const int count = std::min(static_cast<int>(quests.size()), kMaxQuestListItems);
    for (int i = 0; i < count; ++i) {
        engine::Instantiate(questItem, parent);
    }
}

void UIManager::EnableDisableDescription() {
    engine::SceneObject& panel = *description;
    const bool shown = panel.activeSelf();
    panel.SetActive(!shown);
    if (engine::RectTransform* handle = descriptionHandle.Get()) {
        // Here shown is the state before the switch: a panel that was open has just folded and
        // gets the upright arrow, while one just unfolded gets it mirrored vertically.
        handle->transform()->SetLocalScale(shown ? engine::Vector3(1, 1, 1) : engine::Vector3(1, -1, 1));
    }
}

void UIManager::EnableDisableSettings(engine::Ref<engine::SceneObject> menu) {
    const bool opening = !menu->activeSelf();
    menu->SetActive(opening);
    // Closing sets the scale to 1, not to whatever it was before the menu opened, so another
    // slow-down in force would be lost.
    engine::Time::SetTimeScale(opening ? 0.0f : 1.0f);
    audio_manager::AudioManager::Instance().SetMasterMute(opening);
    engine::AudioListener::SetPause(opening);
}

void UIManager::ReturnToMain() {
    engine::Ref<GameManager> manager = GameManager::Instance();
    manager->LoadNewScene(GameManager::MAIN_MENU);
}

void UIManager::RestartMission() {
    // The build index of the active scene is enough to load it again; with no active scene nothing
    // happens.
    const engine::Scene* playing = engine::SceneManager::Get().GetActiveScene();
    if (!playing) {
        return;
    }
    engine::Ref<GameManager> manager = GameManager::Instance();
    manager->LoadNewScene(playing->buildIndex());
}

void UIManager::TipAppearing() {
    if (InTutorial()) {
        return;
    }
    const int tip = engine::Random::Range(0, static_cast<int>(tips.size()));
    SetTextIfSet(tipTMP, "TIP: " + tips[static_cast<std::size_t>(tip)]);
    engine::CanvasGroup* banner = tipSquare.Get();
    tween::Tweens::Fade(banner, 1.0f, kTipFade_s);
    // The delayed call outlives this method, so it holds a reference and checks it again when it
    // fires, in case the banner went away meanwhile.
    engine::Ref<engine::CanvasGroup> held = banner;
    // The wait starts together with the fade-in, so of the 20 seconds about 19.5 are at full
    // strength. Real time lets the banner leave even while the pause menu has stopped the clock.
    tween::Tweens::DelayedCall(
        kTipShown_s,
        [held] {
            if (engine::CanvasGroup* group = held.Get()) {
                tween::Tweens::Fade(group, 0.0f, kTipFade_s).SetRealTime(true);
            }
        },
        banner)
        .SetRealTime(true);
}

} // namespace game
