/*
 * Turns the scene manager's possibly null active scene into a reference, throwing instead, so
 * callers need no null check.
 */
#include "game/missions/ActiveScene.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneManager.h"

namespace game {

engine::Scene& ActiveScene() {
    engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    if (!active) {
        throw engine::MissingReferenceError("no scene is active");
    }
    return *active;
}

} // namespace game
