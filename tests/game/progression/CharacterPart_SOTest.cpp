/*
 * Pins down two rules of a clothing record: its property setters have no effect on what the
 * getters return, and the body model it is drawn on follows from its category together with its
 * refTitle.
 */
#include "game/progression/CharacterPart_SO.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace game;

namespace {

// Builds a torso item that differs between tests only in refTitle. The category is not part of the
// definition, so it is set on the finished record.
CharacterPart_SO Jacket(std::string refTitle) {
    CharacterPart_SO item({.price = 1200,
                           .title = "Jacket",
                           .description = "Warm",
                           .refTitle = std::move(refTitle),
                           .texture = Texture::Solid("jacket", Color(1, 0, 0, 1)),
                           .sprite = Sprite{"jacket icon", {64, 64}},
                           .currentStatus = GameManager::BOUGHT});
    item.clothType = CharacterPart_SO::TORSO;
    return item;
}

TEST(CharacterPart_SO, PropertySettersLeaveTheRecordUnchanged) {
    CharacterPart_SO item = Jacket("Sk_Firefighter_Torso");
    // Held from before the setters run, so the later check shows that the record still returns
    // this same texture.
    const auto texture = item.Texture();
    item.SetPrice(1);
    item.SetTitle("Other");
    item.SetDescription("Other");
    item.SetTexture(Texture::Solid("other", Color(0, 0, 1, 1)));
    item.SetSprite(Sprite{"other", {1, 1}});
    item.SetCurrentStatus(GameManager::EQUIPED);
    EXPECT_EQ(item.Price(), 1200);
    EXPECT_EQ(item.Title(), "Jacket");
    EXPECT_EQ(item.Description(), "Warm");
    EXPECT_EQ(item.Texture(), texture);
    EXPECT_EQ(item.Sprite().name, "jacket icon");
    EXPECT_EQ(item.CurrentStatus(), GameManager::BOUGHT);
    EXPECT_EQ(item.RefTitle(), "Sk_Firefighter_Torso");
}

TEST(CharacterPart_SO, ItemsAreDrawnOnTheModelTheirRefTitleNames) {
    struct Case {
        CharacterPart_SO::Cloth cloth;
        const char* refTitle;
        const char* model;
    };
    // The standard torso and leg models are chosen only by their exact names; other titles go to
    // the new model of the same category, which is why a leg name on a torso item gives
    // Sk_Firefighter_NewTorso. Helmets name a model only for helmet05, and an empty result means
    // no body model is named.
    const Case cases[] = {
        {CharacterPart_SO::TORSO, "Sk_Firefighter_Torso", "Sk_Firefighter_Torso"},
        {CharacterPart_SO::TORSO, "Jacket_Long", "Sk_Firefighter_NewTorso"},
        {CharacterPart_SO::TORSO, "Sk_Firefighter_Leg", "Sk_Firefighter_NewTorso"},
        {CharacterPart_SO::LEGS, "Sk_Firefighter_Leg", "Sk_Firefighter_Leg"},
        {CharacterPart_SO::LEGS, "Trousers_2", "Sk_Firefighter_NewLeg"},
        {CharacterPart_SO::HELMETS, "helmet05", "helmet05"},
        {CharacterPart_SO::HELMETS, "helmet02", ""},
        {CharacterPart_SO::BOOTS, "Standart_boots", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refTitle);
        CharacterPart_SO item = Jacket(c.refTitle);
        // Jacket returns a torso item, so the category has to be replaced before the model name is
        // asked for.
        item.clothType = c.cloth;
        EXPECT_EQ(item.BodyModelName(), c.model);
    }
}

} // namespace
