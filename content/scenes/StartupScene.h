#pragma once

namespace content {

class GameContent;

/// Build index 0: the game manager with its loading screen (which survive every scene change), the
/// game-wide singletons given the authored data, and the outside services' start-up. The manager
/// then loads the tutorial or the main menu behind the loading screen.
class StartupScene {
public:
    static constexpr const char* kName = "Start";

    static void Build(const GameContent& content);
};

} // namespace content
