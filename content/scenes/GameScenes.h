#pragma once

#include <memory>

namespace content {

class GameContent;

/// The game's scenes by build index: 0 start-up, 1 loading menu, 2 tutorial, 3 main menu, 4 city.
class GameScenes {
public:
    /// Registers every scene with the current world; the builders share `content`.
    static void Register(const std::shared_ptr<const GameContent>& content);
};

} // namespace content
