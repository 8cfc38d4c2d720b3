#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>
#include <vector>

namespace game {

/// Lives for the whole run: opens the tutorial on the first run and the main menu afterwards,
/// performs every full scene change behind the loading screen and keeps the screen awake while
/// enabled. Also owns the game-wide enumerations used as keys across the game.
class GameManager : public engine::Component {
public:
    /// Build index of each scene; the active scene's index is compared with these directly.
    enum SceneIndexes : int { LOADING_MENU = 1, TUTORIAL = 2, MAIN_MENU = 3, OPEN_WORLD = 4 };
    /// Sound-effect cues of the audio library.
    enum BackgroundSounds : int {
        SIREN = 0,
        WATER_SPRAY = 1,
        FOOT_MOVEMENT = 2,
        COUGH = 3,
        SCREAM = 4,
        BREATH = 5
    };
    /// Music tracks of the audio library.
    enum BackgroundMusic : int {
        DANGEROUS_MUSIC = 0,
        WILDROCKBAND = 1,
        SPORT_ACTION = 2,
        ADRENALINE_SPORT = 3,
        ADRENALINE_BREAKBEAT = 4,
        ADRENALINE_HARDCORE = 5,
    };
    /// Purchase state of a shop item.
    enum PartStatus : int { CAN_BUY = 0, BOUGHT = 1, EQUIPED = 2 };

    /// Store key; 1 once the tutorial was finished.
    static constexpr const char* kTutorialCompletedKey = "TutorialCompleted";
    /// Scaled seconds the loading screen stays up after a load, covering the new scene's start-up.
    static constexpr float kLoadingScreenHold_s = 8.0f;

    /// Progress bar shown during a load.
    engine::Ref<engine::SceneObject> loadingBar;
    /// Full-screen loading panel; its object survives scene changes with the manager.
    engine::Ref<engine::CanvasGroup> loadingScreen;
    /// The loading menu's buttons, hidden once a game mode is chosen.
    engine::Ref<engine::SceneObject> buttons;
    /// Build index of the scene last reached through this manager.
    int currentScene = 0;
    /// The device's screen-sleep setting from before the manager kept the screen awake.
    int saveScreenSleepTimeout = 0;
    /// Every load started by LoadNewScene, in order; never emptied.
    std::vector<std::shared_ptr<engine::AsyncOperation>> sceneLoading;
    /// True once the multiplayer path was chosen, for the rest of the run.
    bool multiplayer = false;

    /// The live manager in the loaded scenes, searched on every call; null when there is none.
    static GameManager* Instance();

    /// Shows the loading screen, loads `nextScene` asynchronously replacing all loaded scenes and
    /// stops all sounds. An unregistered build index is logged and changes nothing.
    void LoadNewScene(int nextScene);
    /// Loads the city and hides the loading menu's buttons when they still exist.
    void LoadSinglePlayer();
    /// LoadSinglePlayer, then remembers the multiplayer path.
    void LoadMultiplayer();
    /// (value - min) / (max - min).
    static float NormalizeFloat(float value, float min, float max);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Waits for every started load, then holds the loading screen before hiding it.
    engine::Routine LoadingProgress(int nextScene);
};

} // namespace game
