/*
 * Maps build indices to builder functions in the scene manager. Registering builds nothing: each
 * lambda runs its scene's builder only when it is called.
 */
#include "content/scenes/GameScenes.h"

#include "content/menu/MainMenuScene.h"
#include "content/scenes/CityScene.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/LoadingMenuScene.h"
#include "content/scenes/StartupScene.h"
#include "content/scenes/TutorialScene.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/GameManager.h"

namespace content {

void GameScenes::Register(const std::shared_ptr<const GameContent>& content) {
    using game::GameManager;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // The lambda copies the shared pointer instead of the reference, so the content stays alive
    // for as long as the registration does, even if the caller drops its own.
    scenes.Register(0, StartupScene::kName, [content](engine::Scene&) { StartupScene::Build(*content); });
    // This builder takes no data, so it captures nothing.
    scenes.Register(GameManager::LOADING_MENU, LoadingMenuScene::kName,
                    [](engine::Scene&) { LoadingMenuScene::Build(); });
    scenes.Register(GameManager::TUTORIAL, TutorialScene::kName,
                    [content](engine::Scene&) { TutorialScene::Build(*content); });
    scenes.Register(GameManager::MAIN_MENU, "Main Menu",
                    [content](engine::Scene&) { MainMenuScene::Build(content->data); });
    scenes.Register(GameManager::OPEN_WORLD, CityScene::kName,
                    [content](engine::Scene&) { CityScene::Build(*content); });
}

} // namespace content
