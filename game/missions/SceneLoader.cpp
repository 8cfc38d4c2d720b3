/*
 * Starts asynchronous loads that replace the current scene, so both calls return before the new
 * scene is ready.
 */
#include "game/missions/SceneLoader.h"

#include "engine/core/Clock.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/ActiveScene.h"

namespace game {

void SceneLoader::ReloadScene() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.LoadSceneAsync(ActiveScene().name(), engine::LoadSceneMode::Single);
    // Brings a paused or slowed clock back to normal speed.
    engine::Time::SetTimeScale(1.0f);
}

void SceneLoader::SwitchScene(int scene) {
    engine::SceneManager::Get().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
}

} // namespace game
