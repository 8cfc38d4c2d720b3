#pragma once

namespace game {

/// Game-wide enumerations, used as keys across the game.
class GameManager {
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
};

} // namespace game
