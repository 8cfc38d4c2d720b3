#include "game/missions/SceneLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {
/// The active scene; none is active only after every scene was unloaded.
engine::Scene& ActiveScene(engine::SceneManager& scenes) {
    engine::Scene* active = scenes.GetActiveScene();
    if (!active) {
        throw engine::MissingReferenceError("no scene is active");
    }
    return *active;
}
} // namespace

void SceneLoader::ReloadScene() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.LoadSceneAsync(ActiveScene(scenes).name(), engine::LoadSceneMode::Single);
    engine::Time::SetTimeScale(1.0f);
}

void SceneLoader::SwitchScene(int scene) {
    engine::SceneManager::Get().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
}

} // namespace game
