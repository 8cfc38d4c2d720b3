#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct Quest;
class FiredObject;

/// The mission catalogue, the running mission and its progress. Survives scene changes.
class QuestSystem : public Singleton<QuestSystem> {
public:
    /// What a mission asks for; descriptive only.
    enum QuestType : int { door = 0, personSalvage = 1, path = 2, fireExtinguishing = 3 };
    /// Difficulty; its name is shown to the player.
    enum Complexity : int { easy = 0, normal = 1, hard = 2 };
    /// Kind of burning site.
    enum Type : int { tree = 0, trash = 1, car = 2, branch = 3, house = 4, building = 5, energy = 6 };
    /// Completion state; `quest` is neither offered as new nor completed.
    enum QuestStatus : int { newQuest = 0, completedQuest = 1, goldCompletedQuest = 2, quest = 3 };

    /// The catalogue in mission-number order: entry k - 1 is mission k. Authored data.
    std::vector<std::shared_ptr<Quest>> quests;
    /// The running mission; null between missions.
    std::shared_ptr<Quest> currentQuest;
    /// Burning objects put out so far in the running mission.
    int currentIterations = 0;
    /// The site found for the running mission.
    engine::Ref<FiredObject> tempFiredObject;

    /// Keeps the catalogue and mission state across scene loads.
    void Awake() override;

    /// Starts mission `questIndex` (1-based): HUD panel, site fire and timer, route from
    /// `playerTransform`, count reset. An unknown number, or a scene without a site for it, is
    /// logged and starts nothing.
    void GetQuest(int questIndex, engine::Ref<engine::Transform> playerTransform);
    /// The catalogue entry at 0-based `questIndex`; null (logged) when out of range.
    std::shared_ptr<Quest> GetQuestByQuestIndex(int questIndex) const;
    /// The active site whose name carries `questIndex` at characters 5-6, remembered in
    /// `tempFiredObject`; else the second site found; null (logged) when neither exists.
    FiredObject* GetFiredObjectOnMap(int questIndex);
    /// Brings up the fail screen.
    void QuestFailed();
    /// Marks the selected mission completed (gold on a repeat win) and stores every mission's status.
    void MakeQuestCompleted();

    /// The running mission's site, while a mission runs and its site still exists; null otherwise,
    /// and without looking for or making a QuestSystem when there is none.
    static FiredObject* RunningSite();
    /// The mission number a site name carries: the digit at position 5 and, when it is a digit, the
    /// one at 6; -1 when the name does not carry one.
    static int SiteNumber(const std::string& siteName);
    /// "newQuest", "completedQuest", "goldCompletedQuest" or "quest".
    static const char* QuestStatusName(QuestStatus status);
    /// "easy", "normal" or "hard".
    static const char* ComplexityName(Complexity complexity);
    /// "tree", "trash", "car", "branch", "house", "building" or "energy".
    static const char* TypeName(Type type);
};

} // namespace game
