#include "game/missions/GameEvents.h"

namespace game {

void GameEvents::Awake() {
    current = this;
}

void GameEvents::OnDestroy() {
    // A raw static must not outlive its target.
    if (current == this) {
        current = nullptr;
    }
}

void GameEvents::SceneLoaded() {}

} // namespace game
