#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

namespace game {

/// The in-world mission board: tapping it switches its collider off.
class QuestMap : public engine::Component {
public:
    /// The player at the board.
    engine::Ref<engine::Transform> currentPlayer;
    /// Its own collider, taken before the first frame.
    engine::Ref<engine::Collider> col;

    void Start() override;
    /// A press released over the board disables its collider.
    void OnPointerClick(const engine::PointerEventData& event) override;
};

} // namespace game
