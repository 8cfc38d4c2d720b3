/*
 * Carries a mission from its outcome to the next scene. A win and a fail both need a running
 * quest, and both silence the cough, halt the truck and stop the quest's timer; the win then pays
 * into the main menu's totals, while the fail takes the firefighter's control away. A second
 * chance undoes the fail through one shared routine, and its two entry points differ in which
 * fires they bring back. The buttons lead on from there, with the tutorial scene taking its own
 * branch that pays a fixed reward and saves it before leaving.
 */
#include "game/missions/UIWinScript.h"
#include "game/core/DevShortcuts.h"

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/Tutorial.h"
#include "game/progression/SaveSystem.h"
#include "game/services/Ads_Manager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/vehicle/VehicleController.h"

#include <string>

namespace game {

namespace {

// Having no active scene counts as not being in the tutorial, so callers then take the normal
// mission path.
bool InTutorial() {
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    return active && active->buildIndex() == GameManager::TUTORIAL;
}

void StopCough() {
    audio_manager::AudioManager& audio = audio_manager::AudioManager::Instance();
    if (audio.IsSoundPlaying(GameManager::COUGH)) {
        audio.StopSoundLoop(GameManager::COUGH);
    }
}

void AllowSwipe(bool allow) {
    if (LimitCameraRotation* camera = engine::Find::ObjectOfType<LimitCameraRotation>()) {
        camera->canSwipe = allow;
    }
}

// The screens' widgets are scene data a bare instance lacks; the mission's outcome (status, money)
// must not depend on them.
void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* shown = label.Get()) {
        shown->text = text;
    }
}

void Show(const engine::Ref<engine::SceneObject>& screen, bool shown) {
    if (engine::SceneObject* object = screen.Get()) {
        object->SetActive(shown);
    }
}

void SetTimer(Quest& running, bool runs) {
    // A quest may have no fire site set; its timer is then left alone and the caller carries on.
    if (FiredObject* site = running.firedObject.Get()) {
        site->timerStart = runs;
    }
}

} // namespace

void UIWinScript::Update() {
    RunSecondChanceOfParkedFirefighter();
    if (DevShortcuts::KeyDown(engine::KeyCode::Y)) {
        OnFail();
    }
    // The key runs the real outcome, so a win by key pays like an earned one.
    if (DevShortcuts::KeyDown(engine::KeyCode::P)) {
        OnWin();
    }
}

void UIWinScript::RunSecondChanceOfParkedFirefighter() {
    const engine::SceneObject* failScreen = FailUI.Get();
    if (!failScreen || !failScreen->activeInHierarchy()) {
        return;
    }
    // A firefighter seated in the truck is inactive and gets no updates of his own; without this
    // the offer would never run out and the way back to the menu would never open.
    GlobalResistance* survival = engine::Find::ObjectOfTypeIncludingInactive<GlobalResistance>();
    // An active firefighter gets Update from the engine, so running it here as well would count
    // the offer down twice a frame.
    if (survival && !survival->gameObject()->activeInHierarchy()) {
        survival->Update();
    }
}

Quest* UIWinScript::RunningQuest() {
    const std::shared_ptr<Quest>& running = QuestSystem::Instance()->currentQuest;
    if (!running) {
        engine::Log::Error("No mission is running; the result screen has nothing to show");
    }
    // The pointer is borrowed from the quest system's shared_ptr, so it must not be kept past the
    // moment currentQuest is reset, as the return button does.
    return running.get();
}

void UIWinScript::FreezeWorld() {
    AllowSwipe(false);
    if (vehicle::VehicleController* truck = engine::Find::ObjectOfType<vehicle::VehicleController>()) {
        if (engine::Rigidbody* body = truck->body()) {
            // Sets the velocity once; it does not hold the truck against forces applied later.
            body->SetVelocity(engine::Vector3{});
        }
    }
}

// Doubling comes before the cut to whole money, so a gold win can exceed twice the plain figure:
// 1.5 times 333 is 499.5, which pays 499, or 999 on a gold win.
int UIWinScript::MoneyReward(float currentEarning, int moneyReward, bool goldWin) {
    float reward = currentEarning * static_cast<float>(moneyReward);
    if (goldWin) {
        reward *= 2.0f;
    }
    return static_cast<int>(reward);
}

void UIWinScript::OnWin() {
    Quest* running = RunningQuest();
    if (!running) {
        return;
    }
    QuestSystem& quests = *QuestSystem::Instance();
    // The status tested for goldWin below is read after this call, so moving the call could change
    // which wins count as gold.
    quests.MakeQuestCompleted();
    noSounds = true;
    StopCough();
    FreezeWorld();

    const std::shared_ptr<Quest>& selected = Inventory::Instance()->selectedQuest;
    // The lookup takes an index one below questIndex, so quest 3 is fetched with 2. Without a
    // selected quest there is no record, and the win is paid as a plain one.
    const std::shared_ptr<Quest> record =
        selected ? quests.GetQuestByQuestIndex(selected->questIndex - 1) : nullptr;
    const bool goldWin = record && record->questStatus == QuestSystem::goldCompletedQuest;
    const int reward = MoneyReward(Inventory::Instance()->currentEarning, running->moneyReward, goldWin);
    SetText(reputatuinReward, std::to_string(running->reputationReword));
    SetText(moneyReword, std::to_string(reward));
    SetText(expReward, std::to_string(running->experienceReward));

    MainMenu& menu = *MainMenu::Instance();
    menu.SmoothGoldChange(reward, canAdd);
    menu.reputation += running->reputationReword;
    menu.experience += running->experienceReward;
    // Runs after both totals have grown, so that the level check sees this mission's experience.
    menu.checkLVL();

    SetTimer(*running, false);
    Show(WinUI, true);
    // The caption offers twice the sum just paid, gold doubling included: base 100 at multiplier
    // 1.5 pays 300 on a gold win and reads CLAIM 600$.
    SetText(claimText, "CLAIM " + std::to_string(reward * 2) + "$");
}

// Each step sets a fixed state instead of toggling one, so a repeated call ends in the same state.
void UIWinScript::OnFail() {
    if (InTutorial()) {
        return;
    }
    Quest* running = RunningQuest();
    if (!running) {
        return;
    }
    noSounds = true;
    StopCough();
    FreezeWorld();
    SetTimer(*running, false);
    SetPlayerControl(false);
    audio_manager::AudioManager::Instance().StopAllSounds();
    Show(FailUI, true);
}

void UIWinScript::OnRespawn() {
    if (Quest* running = RunningQuest()) {
        // firedObject must be set by now: it is dereferenced here, whereas SetTimer accepts an
        // empty one.
        ResumeMission(*running, *running->firedObject);
    }
}

void UIWinScript::OnAddingTime() {
    if (Quest* running = RunningQuest()) {
        // The fires come from tempFiredObject, while the timer that restarts is still the one on
        // the running quest's own site.
        ResumeMission(*running, *QuestSystem::Instance()->tempFiredObject);
    }
}

// Reverses OnFail, except that the stopped sounds and the truck's former speed are not restored.
void UIWinScript::ResumeMission(Quest& running, FiredObject& unfinishedFires) {
    SetPlayerControl(true);
    SetTimer(running, true);
    unfinishedFires.TurnOnNonCompletedFireObjects();
    AllowSwipe(true);
    Show(FailUI, false);
    noSounds = false;
    // The truck's controls stay up for a firefighter who ran out of time at the wheel: the on-foot
    // ones would leave him sitting in a truck he cannot drive or leave.
    const Abilities* firefighter = player.Get();
    if (!firefighter || firefighter->gameObject()->activeInHierarchy()) {
        UIManager::Instance()->DisableEnableCarCanvas(false);
    }
}

void UIWinScript::SetPlayerControl(bool canControl) {
    if (Abilities* firefighter = player.Get()) {
        const engine::Ref<MovementInput> movement = firefighter->GetComponent<MovementInput>();
        movement->canControl = canControl;
    }
}

void UIWinScript::OnPressReturnButton() {
    if (InTutorial()) {
        SaveData saves = SaveSystem::CreateOrGetSaves();
        MainMenu& menu = *MainMenu::Instance();
        menu.gold += TutorialReward();
        // The menu's total is raised first and then copied into the save, so both agree before the
        // scene changes: 200 gold with tutoriaReward at 2 becomes 1200 in both.
        saves.gold = menu.gold;
        SaveSystem::SaveData(saves);
        const engine::Ref<Tutorial> tutorial = engine::Find::ObjectOfType<Tutorial>();
        tutorial->NextScene();
        return;
    }
    // A win was already paid in OnWin, so no money is added here. Once the quest is cleared,
    // RunningQuest returns null until another one starts.
    QuestSystem::Instance()->currentQuest.reset();
    const engine::Ref<GameManager> manager = GameManager::Instance();
    manager->LoadNewScene(GameManager::MAIN_MENU);
}

void UIWinScript::OnPressDoubleReward() {
    Ads_Manager* ads = Ads_Manager::Instance();
    if (InTutorial()) {
        const engine::Ref<Ads_Manager> tutorialAds = ads;
        tutorialAds->ShowRewardVideo(Ads_Manager::kDoubleReward);
        tutorialAds->tutorialReward = true;
        return;
    }
    // A missing ad manager takes the same path as ads that are switched off.
    if (ads && ads->AdsEnabled) {
        ads->ShowRewardVideo(Ads_Manager::kDoubleReward);
    } else {
        MainMenu::Instance()->SmoothGoldChange(kNoAdsDoubleReward, canAdd);
        OnPressReturnButton();
    }
    if (ads) {
        ads->doubleReward = true;
    }
}

void UIWinScript::ChangeTextOnScreen() {
    if (InTutorial()) {
        ShowTutorialReward();
        return;
    }
    SetText(reputatuinReward, "1000");
    SetText(moneyReword, "1000");
    SetText(expReward, "1000");
}

void UIWinScript::ShowTutorialReward() {
    SetText(moneyReword, std::to_string(TutorialReward()));
    SetText(reputatuinReward, "0");
    SetText(expReward, "0");
    // With tutoriaReward at 1 the window shows 500 and offers 1000; at 2 it shows 1000 and the
    // button goes away.
    const bool doubled = tutoriaReward > 1;
    SetText(claimText, "CLAIM " + std::to_string(2 * kTutorialRewardUnit) + "$");
    // A doubled reward cannot be doubled again.
    Show(doubleReward, !doubled);
}

} // namespace game
