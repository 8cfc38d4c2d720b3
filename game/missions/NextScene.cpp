#include "game/missions/NextScene.h"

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

void NextScene::Start() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.LoadScene(ActiveScene(scenes).buildIndex() + 1);
}

} // namespace game
