/*
 * Starts missions from the catalogue, matches each to its burning site and records wins. GetQuest
 * sets the running mission, finds the site through the number in its name, and then starts the
 * fire, the timer and the route; RunningSite later answers from the reference stored there.
 * Completion takes another path: MakeQuestCompleted goes by the mission selected in Inventory, not
 * by currentQuest, and writes the statuses to PlayerPrefs as text. Mission numbers count from 1
 * and catalogue positions from 0, so the two must be converted wherever they meet.
 */
#include "game/missions/QuestSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/truck/CalculatePath.h"
#include "game/ui/UIManager.h"

#include <cctype>

namespace game {

namespace {
bool IsDigit(char c) {
    // std::isdigit is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
} // namespace

void QuestSystem::Awake() {
    engine::SceneManager::Get().DontDestroyOnLoad(gameObject());
}

void QuestSystem::GetQuest(int questIndex, engine::Ref<engine::Transform> playerTransform) {
    // Mission k is entry k - 1: with 5 quests, 1 to 5 pass while 0 and 6 are refused. The range
    // tests come first so that the null test cannot index outside the vector.
    if (questIndex < 1 || questIndex > static_cast<int>(quests.size()) || !quests[questIndex - 1]) {
        engine::Log::Error("Quest {} is not in the catalogue of {} quests", questIndex, quests.size());
        return;
    }
    currentQuest = quests[questIndex - 1];
    UIManager::Instance()->ShowQuestUI(*currentQuest);
    engine::Log::Debug("Quest Complexity: {}Quest Type: {}", ComplexityName(currentQuest->complexity),
                       TypeName(currentQuest->type));
    FiredObject* site = GetFiredObjectOnMap(questIndex);
    if (!site) {
        // Without a site nothing burns and nothing can be won, so the mission must not count as
        // running (the mission board would stay closed for good).
        engine::Log::Error("Quest {} cannot start: no site in the scene", questIndex);
        currentQuest.reset();
        return;
    }
    currentQuest->firedObject = site;
    site->RunFire();
    site->RunQuestTimer(currentQuest->timeToSolve);
    // The reference is moved away here, so playerTransform must not be used after this call.
    CalculatePath::Instance()->CreatePath(std::move(playerTransform), site->transform());
    currentIterations = 0;
}

std::shared_ptr<Quest> QuestSystem::GetQuestByQuestIndex(int questIndex) const {
    // Takes a position, not a mission number: with 5 quests, 0 to 4 pass.
    if (questIndex < 0 || questIndex >= static_cast<int>(quests.size())) {
        engine::Log::Error("Quest position {} is not in the catalogue of {} quests", questIndex,
                           quests.size());
        return nullptr;
    }
    return quests[questIndex];
}

FiredObject* QuestSystem::GetFiredObjectOnMap(int questIndex) {
    const std::vector<FiredObject*> sites = engine::Find::ObjectsOfType<FiredObject>();
    engine::Log::Debug("{} New Lenght!", sites.size());
    // The first match ends the search. An unnumbered site met before it makes the whole lookup
    // fail, while one that comes after it is not looked at.
    for (FiredObject* site : sites) {
        const int number = SiteNumber(site->name());
        if (number < 0) {
            // The scene is set up wrongly; picking some other site would start the wrong mission.
            engine::Log::Error("Site '{}' carries no mission number at characters 5-6", site->name());
            return nullptr;
        }
        if (number == questIndex) {
            tempFiredObject = site;
            return site;
        }
    }
    // Reached when no site matches the number. The fallback is the second entry of the list, so at
    // least two sites must exist.
    if (sites.size() < 2) {
        engine::Log::Error("No site carries quest {} and there is no second site to fall back on",
                           questIndex);
        return nullptr;
    }
    return sites[1];
}

void QuestSystem::QuestFailed() {
    UIManager::Instance()->EnableQuestFailUI();
}

void QuestSystem::MakeQuestCompleted() {
    const std::shared_ptr<Quest>& selected = Inventory::Instance()->selectedQuest;
    if (!selected) {
        engine::Log::Error("No quest is selected; nothing to complete");
        return;
    }
    // Converts the mission number to a position: mission 3 is entry 2.
    const std::shared_ptr<Quest> won = GetQuestByQuestIndex(selected->questIndex - 1);
    if (!won) {
        return;
    }
    // A first win gives completedQuest and a second gives goldCompletedQuest. Gold counts as won
    // before, so later wins leave it at gold.
    const bool wonBefore = won->questStatus == completedQuest || won->questStatus == goldCompletedQuest;
    won->questStatus = wonBefore ? goldCompletedQuest : completedQuest;
    for (const std::shared_ptr<Quest>& quest : quests) {
        engine::PlayerPrefs::SetString(quest->name, QuestStatusName(quest->questStatus));
    }
}

int QuestSystem::SiteNumber(const std::string& siteName) {
    // Seven characters are the minimum so that positions 5 and 6 can both be read. "Site_12" gives
    // 12, "Site_3a" gives 3, and "Site_123" gives 12 because later digits are ignored.
    if (siteName.size() < 7 || !IsDigit(siteName[5])) {
        return -1;
    }
    int number = siteName[5] - '0';
    if (IsDigit(siteName[6])) {
        number = number * 10 + (siteName[6] - '0');
    }
    return number;
}

const char* QuestSystem::QuestStatusName(QuestStatus status) {
    // MakeQuestCompleted stores these texts, so changing one leaves existing saves with the old
    // wording.
    switch (status) {
    case newQuest:
        return "newQuest";
    case completedQuest:
        return "completedQuest";
    case goldCompletedQuest:
        return "goldCompletedQuest";
    case quest:
        return "quest";
    }
    return "quest";
}

const char* QuestSystem::ComplexityName(Complexity complexity) {
    switch (complexity) {
    case easy:
        return "easy";
    case normal:
        return "normal";
    case hard:
        return "hard";
    }
    return "easy";
}

const char* QuestSystem::TypeName(Type type) {
    switch (type) {
    case tree:
        return "tree";
    case trash:
        return "trash";
    case car:
        return "car";
    case branch:
        return "branch";
    case house:
        return "house";
    case building:
        return "building";
    case energy:
        return "energy";
    }
    return "tree";
}

FiredObject* QuestSystem::RunningSite() {
    if (!HasInstance()) {
        return nullptr;
    }
    const std::shared_ptr<Quest>& quest = Instance()->currentQuest;
    return quest ? quest->firedObject.Get() : nullptr;
}

} // namespace game
