/*
 * Counts put-out objects and, when the count equals the running mission's requirement, opens the
 * win screen and pays the rewards into the menu's profile. Start has to run first, because the win
 * test needs the node it stores and the routine waits for the time it copies.
 */
#include "game/missions/QuestCompleteChecker.h"
#include "game/core/DevShortcuts.h"

#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr int kDevelopmentExperience = 10;
} // namespace

void QuestCompleteChecker::Start() {
    playerTransfrom = transform();
    eventPouse = winTimeOffset;
}

void QuestCompleteChecker::Update() {
    if (DevShortcuts::KeyDown(engine::KeyCode::P)) {
        MainMenu& menu = *MainMenu::Instance();
        menu.experience += kDevelopmentExperience;
        menu.checkLVL();
    }
}

void QuestCompleteChecker::CheckQuestComplete() {
    ++currentIterations;
    UIManager::Instance()->ChangeQuestIteration(currentIterations);
    const std::shared_ptr<Quest>& running = QuestSystem::Instance()->currentQuest;
    // Testing for equality starts the win once: with 3 required, the third call matches and a
    // fourth does not.
    if (running && currentIterations == running->iterations && fireStationTransform && playerTransfrom) {
        StartCoroutine(Win());
    }
}

engine::Routine QuestCompleteChecker::Win() {
    // This shared copy keeps the record alive even if currentQuest is reset during the routine.
    const std::shared_ptr<Quest> won = QuestSystem::Instance()->currentQuest;
    UIManager::Instance()->EnableQuestWinUI();
    MainMenu& menu = *MainMenu::Instance();
    // Through the profile operation, so the silver is stored with the record and survives the
    // return to the menu.
    menu.SmoothSilverChange(won->moneyReward);
    menu.reputation += won->reputationReword;
    menu.experience += won->experienceReward;
    // Follows the experience gain, so the check sees the new total.
    menu.checkLVL();
    co_await engine::WaitForSeconds(eventPouse);
}

} // namespace game
