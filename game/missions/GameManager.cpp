#include "game/missions/GameManager.h"
#include "game/core/DevShortcuts.h"

#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/store/PlayerPrefs.h"
#include "packages/audio_manager/AudioManager.h"

namespace game {

namespace {

int ActiveBuildIndex() {
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    return active ? active->buildIndex() : -1;
}

} // namespace

GameManager* GameManager::Instance() {
    return engine::Find::ObjectOfType<GameManager>();
}

void GameManager::Awake() {
    saveScreenSleepTimeout = engine::Screen::sleepTimeout();
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.DontDestroyOnLoad(gameObject());
    scenes.DontDestroyOnLoad(loadingScreen->gameObject());
    currentScene = ActiveBuildIndex();
}

void GameManager::OnEnable() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void GameManager::Start() {
    if (engine::PlayerPrefs::GetInt(kTutorialCompletedKey, 0) == 1) {
        LoadNewScene(MAIN_MENU);
    } else {
        LoadNewScene(TUTORIAL);
    }
}

void GameManager::Update() {
    if (DevShortcuts::KeyDown(engine::KeyCode::R)) {
        engine::SceneManager::Get().LoadScene(ActiveBuildIndex());
    }
}

void GameManager::OnDisable() {
    engine::Screen::SetSleepTimeout(saveScreenSleepTimeout);
}

void GameManager::LoadNewScene(int nextScene) {
    // Asked first, so an unknown scene (the scene manager logs it) leaves no loading screen up
    // with nothing to wait for.
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::Get().LoadSceneAsync(nextScene, engine::LoadSceneMode::Single);
    if (!operation) {
        return;
    }
    loadingScreen->gameObject()->SetActive(true);
    loadingBar->SetActive(true);
    sceneLoading.push_back(std::move(operation));
    StartCoroutine(LoadingProgress(nextScene));
    if (audio_manager::AudioManager* audio = audio_manager::AudioManager::Find()) {
        audio->StopAllSounds();
    }
}

void GameManager::LoadSinglePlayer() {
    LoadNewScene(OPEN_WORLD);
    // The menu holding the buttons may be gone already (a multiplayer room joined elsewhere);
    // that must not cost the caller the rest of the switch.
    if (buttons) {
        buttons->SetActive(false);
    }
}

void GameManager::LoadMultiplayer() {
    LoadSinglePlayer();
    multiplayer = true;
}

float GameManager::NormalizeFloat(float value, float min, float max) {
    return (value - min) / (max - min);
}

engine::Routine GameManager::LoadingProgress(int nextScene) {
    // By index: a load started while this one waits joins the list and is waited for too.
    for (std::size_t i = 0; i < sceneLoading.size(); ++i) {
        while (!sceneLoading[i]->isDone()) {
            co_await engine::NextFrame{};
        }
    }
    currentScene = nextScene;
    engine::Time::SetTimeScale(1.0f);
    co_await engine::WaitForSeconds(kLoadingScreenHold_s);
    loadingScreen->gameObject()->SetActive(false);
    loadingBar->SetActive(false);
    engine::Log::Debug("ActiveScene: {}", ActiveBuildIndex());
}

} // namespace game
