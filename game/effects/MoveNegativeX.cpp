/*
 * Adds a fixed local offset on each Update, so speed follows the frame rate.
 */
#include "game/effects/MoveNegativeX.h"

#include "engine/core/Transform.h"

namespace game {

void MoveNegativeX::Update() {
    transform()->Translate(engine::Vector3(-0.01f, 0.0f, 0.0f), engine::Space::Self);
}

} // namespace game
