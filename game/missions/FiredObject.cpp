#include "game/missions/FiredObject.h"

namespace game {

void FiredObject::FogDisable() {
    if (engine::SceneObject* fog = fireFog.Get()) {
        fog->SetActive(false);
    }
}

} // namespace game
