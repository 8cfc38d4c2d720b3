#pragma once

#include "game/core/Singleton.h"

#include <memory>

namespace game {

struct Quest;

/// The running mission and its progress. Survives scene changes.
class QuestSystem : public Singleton<QuestSystem> {
public:
    /// The running mission; null between missions.
    std::shared_ptr<Quest> currentQuest;
    /// Burning objects put out so far in the running mission.
    int currentIterations = 0;

    /// Keeps the mission state across scene loads.
    void Awake() override;
};

} // namespace game
