#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"

namespace game {

/// A completion counter the scene can call once per object put out; at the running mission's
/// required count it opens the win screen and pays the mission's rewards into the profile.
class QuestCompleteChecker : public engine::Component {
public:
    /// Objects counted so far.
    int currentIterations = 0;
    /// Must be set for a win.
    engine::Ref<engine::Transform> fireStationTransform;
    /// Its own node, taken before the first frame.
    engine::Ref<engine::Transform> playerTransfrom;
    /// Seconds the win routine waits before it ends.
    float winTimeOffset = 0.0f;
    /// The prepared wait, taken from `winTimeOffset` before the first frame.
    float eventPouse = 0.0f;

    void Start() override;
    /// Development key P: 10 experience and a level check.
    void Update() override;

    /// Counts one object put out and shows the count; at the running mission's required count (with
    /// both nodes set) runs the win.
    void CheckQuestComplete();

private:
    engine::Routine Win();
};

} // namespace game
