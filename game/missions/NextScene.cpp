/*
 * Loads the active build index plus one, so it needs a following scene in the build.
 */
#include "game/missions/NextScene.h"

#include "engine/scene/SceneManager.h"
#include "game/missions/ActiveScene.h"

namespace game {

void NextScene::Start() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.LoadScene(ActiveScene().buildIndex() + 1);
}

} // namespace game
