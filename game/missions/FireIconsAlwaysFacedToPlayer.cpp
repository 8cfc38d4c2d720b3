/*
 * Each frame starts a fresh half-second turn per child towards the camera's current position, so
 * the icons follow a moving camera smoothly.
 */
#include "game/missions/FireIconsAlwaysFacedToPlayer.h"

#include "packages/tween/Tweens.h"

namespace game {

void FireIconsAlwaysFacedToPlayer::Update() {
    const engine::Vector3 target = mainCamera->position();
    engine::Transform* node = transform();
    for (int i = 0; i < node->childCount(); ++i) {
        tween::Tweens::LookAt(node->GetChild(i), target, kTurn_s);
    }
}

} // namespace game
