#pragma once

#include "content/data/DataResult.h"
#include "game/progression/CharacterPart_SO.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class SpriteLibrary;
}

namespace content {

/// The clothing of clothing.json: per category, the items in unlock (slot) order.
class ClothingCatalogue {
public:
    static constexpr const char* kFileName = "clothing.json";
    static constexpr int kCategoryCount = 7;
    /// The helmet slot from which helmets are texture variants of the shared helmet model.
    static constexpr int kFirstTexturedHelmet = 3;
    /// Most items a category may have: each is a shop slot and a save entry.
    static constexpr std::size_t kMaxItemsPerCategory = 64;

    /// Indexed by CharacterPart_SO::Cloth; item 0 of each is the starting equipment.
    std::array<std::vector<std::shared_ptr<game::CharacterPart_SO>>, kCategoryCount> categories;

    /// The items of one category in slot order.
    const std::vector<std::shared_ptr<game::CharacterPart_SO>>&
    Items(game::CharacterPart_SO::Cloth cloth) const;
    /// Makes every item's icon drawable: its sprite shows the item's texture.
    void RegisterIcons(engine::SpriteLibrary& library) const;

    /// The JSON key of a category: "MASK", "OXIGEN_CYLINDER", ...
    static const char* CategoryName(game::CharacterPart_SO::Cloth cloth);

    /// Reads `folder`/clothing.json. Refused: a category without items, helmets that disagree with
    /// the shared helmet model rule, and statistics whose totals could reach 0 for some set of worn
    /// items (the survival formulas divide by them).
    static DataResult<ClothingCatalogue> Load(const std::filesystem::path& folder);
};

} // namespace content
