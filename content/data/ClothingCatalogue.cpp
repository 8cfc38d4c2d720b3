/*
 * Turns clothing.json into shared `CharacterPart_SO` records, grouped by category and kept in file
 * order. `Load` walks the categories in enum order and hands each entry to `ReadItem`, which
 * checks the fields, paints a small procedural texture and fills the record. A single problem
 * string runs through the readers, both loops and the final totals check, so the first fault stops
 * the work and becomes the error. `RegisterIcons` is a separate step on a loaded catalogue that
 * ties each icon name to its texture.
 */
#include "content/data/ClothingCatalogue.h"

#include "content/data/DataFile.h"
#include "content/data/FieldReader.h"
#include "engine/render/SpriteLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

namespace content {

namespace {

using Cloth = game::CharacterPart_SO::Cloth;

// Side in pixels of the square item texture; the same texture is registered as the item's icon.
constexpr int kTextureSize = 16;
constexpr float kIconSize = 128.0f;
/// Statistics are percentage points (litres for the reserve); a single item never exceeds these.
constexpr float kMaxPoints = 100.0f;
constexpr float kMaxReserve = 200.0f;

/// Jackets and trousers carry a reflective band; the other items are plain.
std::shared_ptr<engine::Texture> ItemTexture(const std::string& name, Cloth cloth,
                                             const engine::Color& base) {
    // The band covers v between 0.4 and 0.55, both ends excluded; for any other category the whole
    // texture is the base colour.
    const bool banded = cloth == game::CharacterPart_SO::TORSO || cloth == game::CharacterPart_SO::LEGS;
    const engine::Color band(0.93f, 0.9f, 0.35f, 1.0f);
    return engine::Texture::Procedural(name, kTextureSize, kTextureSize, [=](float, float v) {
        return banded && v > 0.4f && v < 0.55f ? band : base;
    });
}

// Gives null exactly when `problem` has been set, so the caller must look at `problem` before it
// uses the stored pointer.
std::shared_ptr<game::CharacterPart_SO> ReadItem(const engine::Json& json, Cloth cloth, std::size_t position,
                                                 std::string& problem) {
    // Names the entry in error messages: the fourth helmet becomes "HELMETS[3]".
    const std::string path = fmt::format("{}[{}]", ClothingCatalogue::CategoryName(cloth), position);
    FieldReader reader(json, path, problem);
    game::CharacterPart_SO::Definition definition;
    engine::Color colour;
    float fireResistance = 0.0f;
    float thermalInsulation = 0.0f;
    float oxygenFiltering = 0.0f;
    float oxygenReserve = 0.0f;
    reader.Text("title", definition.title);
    reader.Text("description", definition.description);
    reader.Text("refTitle", definition.refTitle);
    reader.Int("price", definition.price, 0, std::numeric_limits<int>::max());
    reader.Colour("color", colour);
    reader.Float("fireResistance", fireResistance, 0.0f, kMaxPoints);
    reader.Float("thermalInsulation", thermalInsulation, 0.0f, kMaxPoints);
    reader.Float("oxygenFiltering", oxygenFiltering, 0.0f, kMaxPoints);
    reader.Float("oxygenReserve", oxygenReserve, 0.0f, kMaxReserve);
    // One check covers all the reads above, because after the first failure the reader refuses the
    // rest and keeps the first message.
    if (!reader.ok()) {
        return nullptr;
    }
    const bool textured = definition.refTitle == game::CharacterPart_SO::kTexturedHelmetModel;
    // Both directions are refused. With the first textured slot at 3, helmet 2 under the shared
    // model name gives true != false and fails, and so does helmet 3 under another name (false !=
    // true).
    if (cloth == game::CharacterPart_SO::HELMETS &&
        textured != (static_cast<int>(position) >= ClothingCatalogue::kFirstTexturedHelmet)) {
        reader.Fail("refTitle", fmt::format("helmets from slot {} on, and only those, are texture variants "
                                            "named \"{}\"",
                                            ClothingCatalogue::kFirstTexturedHelmet,
                                            game::CharacterPart_SO::kTexturedHelmetModel));
        return nullptr;
    }
    // Category and slot make the key unique, as in "cloth/HELMETS/3"; the icon adds "/icon" to it,
    // and `RegisterIcons` later registers the texture under that name.
    const std::string key = fmt::format("cloth/{}/{}", ClothingCatalogue::CategoryName(cloth), position);
    definition.texture = ItemTexture(key, cloth, colour);
    definition.sprite = engine::Sprite{key + "/icon", {kIconSize, kIconSize}};
    // Slot 0 starts out worn and every later slot starts out for sale, so reordering the file
    // changes the starting equipment.
    definition.currentStatus = position == 0 ? game::GameManager::EQUIPED : game::GameManager::CAN_BUY;
    // The definition is moved from here on, so its texture, sprite and status have to be set
    // before this line.
    auto item = std::make_shared<game::CharacterPart_SO>(std::move(definition));
    item->clothType = cloth;
    item->fireResistance = fireResistance;
    item->thermalInsulation = thermalInsulation;
    item->oxygenFiltering = oxygenFiltering;
    item->oxygenReserve = oxygenReserve;
    return item;
}

/// The smallest total a worn set can reach for one statistic: each category's weakest item.
float WeakestTotal(const ClothingCatalogue& catalogue, float game::CharacterPart_SO::*statistic) {
    float total = 0.0f;
    for (const auto& items : catalogue.categories) {
        // Starts at the largest float so that the first item replaces it. An empty category would
        // leave that value in the total, but `Load` refuses empty lists before this runs.
        float weakest = std::numeric_limits<float>::max();
        for (const auto& item : items) {
            weakest = std::min(weakest, (*item).*statistic);
        }
        total += weakest;
    }
    return total;
}

} // namespace

const std::vector<std::shared_ptr<game::CharacterPart_SO>>& ClothingCatalogue::Items(Cloth cloth) const {
    // The bounds-checked `at` throws for a value outside the category array.
    return categories.at(static_cast<std::size_t>(cloth));
}

void ClothingCatalogue::RegisterIcons(engine::SpriteLibrary& library) const {
    for (const auto& items : categories) {
        // Dereferences each item unchecked, which holds for a catalogue returned by `Load`, since
        // a null entry comes with a problem and makes the load fail.
        for (const auto& item : items) {
            library.Register(item->Sprite().name, item->Texture());
        }
    }
}

const char* ClothingCatalogue::CategoryName(Cloth cloth) {
    switch (cloth) {
    case game::CharacterPart_SO::MASK:
        return "MASK";
    case game::CharacterPart_SO::OXIGEN_CYLINDER:
        return "OXIGEN_CYLINDER";
    case game::CharacterPart_SO::HELMETS:
        return "HELMETS";
    case game::CharacterPart_SO::TORSO:
        return "TORSO";
    case game::CharacterPart_SO::LEGS:
        return "LEGS";
    case game::CharacterPart_SO::GLOVES:
        return "GLOVES";
    case game::CharacterPart_SO::BOOTS:
        return "BOOTS";
    }
    // Reached only by a value that matches none of the cases above.
    return "";
}

DataResult<ClothingCatalogue> ClothingCatalogue::Load(const std::filesystem::path& folder) {
    DataResult<engine::Json> document = DataFile::Read(folder, kFileName);
    if (!document) {
        return DataResult<ClothingCatalogue>::Fail(std::move(document.error));
    }
    std::string problem;
    FieldReader root(*document.value, "", problem);
    ClothingCatalogue catalogue;
    // The category number serves as both enum value and array index, so the enum's order must
    // match the array's. The loop condition ends the walk at the first problem.
    for (int category = 0; problem.empty() && category < kCategoryCount; ++category) {
        const Cloth cloth = static_cast<Cloth>(category);
        const engine::Json* list = nullptr;
        if (!root.Array(CategoryName(cloth), list, false, kMaxItemsPerCategory)) {
            break;
        }
        for (std::size_t i = 0; problem.empty() && i < list->size(); ++i) {
            // A failed item is pushed as null, but `problem` is then set, so both loops end and
            // the catalogue is dropped.
            catalogue.categories[static_cast<std::size_t>(category)].push_back(
                ReadItem((*list)[i], cloth, i, problem));
        }
    }
    const std::pair<const char*, float game::CharacterPart_SO::*> divisors[] = {
        {"fireResistance", &game::CharacterPart_SO::fireResistance},
        {"thermalInsulation", &game::CharacterPart_SO::thermalInsulation},
        {"oxygenFiltering", &game::CharacterPart_SO::oxygenFiltering},
        {"oxygenReserve", &game::CharacterPart_SO::oxygenReserve}};
    for (const auto& [name, statistic] : divisors) {
        // `problem` is tested first because a failed read can leave null items that `WeakestTotal`
        // would dereference. Statistics are at least 0, so the total is 0 only when every category
        // has an item with 0; one category whose weakest item gives 5 is enough to pass.
        if (problem.empty() && WeakestTotal(catalogue, statistic) <= 0.0f) {
            problem =
                fmt::format("{}: the weakest item of every category adds up to 0; every set of worn items "
                            "needs a positive total",
                            name);
        }
    }
    if (!problem.empty()) {
        return DataResult<ClothingCatalogue>::Fail(DataFile::Problem(folder, kFileName, problem));
    }
    return DataResult<ClothingCatalogue>::Ok(std::move(catalogue));
}

} // namespace content
