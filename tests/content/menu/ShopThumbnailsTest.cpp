#include "support/ShippedData.h"
#include "support/TestWorld.h"

#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/progression/Slot.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class ShopThumbnailsTest : public testing_support::WorldTest {
protected:
    content::GameData data;
    content::MainMenuSceneParts scene;

    void SetUp() override {
        data = testing_support::ShippedData();
        scene = content::MainMenuScene::Build(data);
        Frames(2);
    }

    /// Share of the picture's pixels the model covers, and a digest of what it shows.
    static float Covered(const engine::Texture& picture) {
        int covered = 0;
        for (const engine::Color& pixel : picture.pixels()) {
            covered += pixel.a > 0.5f ? 1 : 0;
        }
        return static_cast<float>(covered) /
               static_cast<float>(std::max<std::size_t>(picture.pixels().size(), 1));
    }
    /// The mean colour of what the picture shows, coarsely, with how much of it is covered.
    static std::string Digest(const engine::Texture& picture) {
        engine::Color sum = engine::Color::Clear();
        for (const engine::Color& pixel : picture.pixels()) {
            if (pixel.a > 0.5f) {
                sum = sum + engine::Color{pixel.r, pixel.g, pixel.b, 1.0f};
            }
        }
        const float n = std::max(sum.a, 1.0f);
        const auto level = [n](float total) { return std::to_string(static_cast<int>(total / n * 255.0f)); };
        return level(sum.r) + "," + level(sum.g) + "," + level(sum.b) + "/" +
               std::to_string(static_cast<int>(sum.a));
    }

    /// Checks every slot shows a drawn picture of its own; returns how many distinct pictures there are.
    /// A clothing slot shows its item's sprite once it is on screen; a truck slot's is set when built.
    std::size_t ExpectPictures(const std::vector<engine::Ref<game::Slot>>& slots, const std::string& shop) {
        std::set<std::string> seen;
        for (const auto& slot : slots) {
            const engine::Sprite& sprite = slot->cloth_SO ? slot->cloth_SO->Sprite() : slot->icon->sprite;
            SCOPED_TRACE(shop + " slot " + std::to_string(slot->index) + " " + sprite.name);
            const auto picture = engine::SpriteLibrary::Get().Find(sprite.name);
            EXPECT_TRUE(picture && picture->hasPixels()) << "no picture drawn for \"" << sprite.name << "\"";
            if (!picture || !picture->hasPixels()) {
                continue;
            }
            const float covered = Covered(*picture);
            EXPECT_GT(covered, 0.05f) << "the model shows in its picture";
            EXPECT_LT(covered, 0.95f) << "with background around it, not a filled square";
            seen.insert(Digest(*picture));
        }
        return seen.size();
    }
};

TEST_F(ShopThumbnailsTest, EveryTruckShowsItsOwnModel) {
    const auto& slots = scene.truckShop->fireTruckSlots;
    EXPECT_EQ(ExpectPictures(slots, "truck"), slots.size()) << "no two trucks look the same";
}

TEST_F(ShopThumbnailsTest, EveryClothingItemShowsItsPieceInItsColours) {
    game::CharacterCustomization& shop = *scene.clothingShop;
    for (const auto* slots : {&shop.maskSlots, &shop.oxigen_cylinderSlots, &shop.helmetSlots,
                              &shop.torsoSlots, &shop.legsSlots, &shop.glovesSlots, &shop.bootSlots}) {
        EXPECT_EQ(ExpectPictures(*slots, "clothing"), slots->size())
            << "no two items of a category look the same";
    }
}

} // namespace
