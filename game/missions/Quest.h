#pragma once

#include "engine/core/Ref.h"
#include "game/missions/FiredObject.h"
#include "game/missions/QuestSystem.h"

#include <string>

namespace game {

/// One mission as the designers authored it, plus its run-time state (status, site) which stays
/// with the shared record for the rest of the run.
struct Quest {
    /// The record's name; the persistent key under which its status is stored.
    std::string name;
    /// 1-based mission number; also the number carried in its site's name.
    int questIndex = 0;
    std::string questTitle;
    std::string taskTitle;
    std::string taskDescription;
    QuestSystem::QuestType questType = QuestSystem::door;
    QuestSystem::Complexity complexity = QuestSystem::easy;
    QuestSystem::Type type = QuestSystem::tree;
    /// Completion state; mirrored to the persistent store by MakeQuestCompleted.
    QuestSystem::QuestStatus questStatus = QuestSystem::newQuest;
    /// Burning objects to put out to win.
    int iterations = 0;
    /// Seconds on the mission timer.
    float timeToSolve = 0.0f;
    /// The mission's site, filled in when the mission starts.
    engine::Ref<FiredObject> firedObject;
    /// Display distance drawn by the menu.
    float distanceToQuest = 0.0f;
    int moneyReward = 0;
    int reputationReword = 0;
    int experienceReward = 0;
};

} // namespace game
