#pragma once

#include "content/data/DataResult.h"
#include "content/data/GameData.h"

#include <filesystem>
#include <memory>

namespace content {

/// The authored data of one run and the one place it reaches the game from: the templates and
/// scenes built from it, the catalogues handed to the game-wide singletons and the item icons.
class GameContent {
public:
    /// The folder the data came from.
    std::filesystem::path folder;
    GameData data;

    /// Loads every data file of `folder` and its services settings (which become the current
    /// world's); the error names the first broken or missing file and what is wrong with it.
    static DataResult<std::shared_ptr<const GameContent>> Load(const std::filesystem::path& folder);
    /// Registers the templates, the scenes by build index and the item icons in the current world.
    static void Install(const std::shared_ptr<const GameContent>& content);

    /// Gives the game-wide singletons what they carry from the data: the mission catalogue to the
    /// QuestSystem and the starting truck and clothing to the Inventory, each only when it holds none.
    void HandToGame() const;
};

} // namespace content
