#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/QuestMap.h"

namespace game {

/// The trigger volume of the mission board: between missions, the firefighter walking in puts the
/// hose away and opens the mission list; walking out closes it.
class QuestMapChecker : public engine::Component {
public:
    /// Set on the scene object.
    engine::Ref<engine::SceneObject> questObject;
    /// Cleared on the first entry.
    bool firstEntering = true;
    /// The board this volume belongs to, found among its parents before the first frame.
    engine::Ref<QuestMap> questMap;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
