/*
 * Drives the clothing shop through category, slot and purchase calls and checks the protection
 * figures it shows: difference labels, bar fills, low bars, slider text and slot scores. Special
 * items are put in the catalogue first, then StartShop builds the scene, Preview selects a
 * category and a slot, and the results are read from the shop's fields and the shared resistance
 * totals. Totals are numbers such as 70, while predictions and fills are fractions such as 0.7. A
 * preview leaves the totals alone; buying updates them.
 */
#include "game/progression/CharacterCustomization.h"

#include "GarageScene.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

using game::CharacterPart_SO;

namespace {

class ProtectionStatisticsTest : public garage::GarageTest {
protected:
    // Gives access to the slots by category; `shop` points at the shop inside this scene and stays
    // null until StartShop has run.
    ClothingShop clothes;
    game::CharacterCustomization* shop = nullptr;

    // Catalogue changes belong before this call, as in the tests below, so that the shop is built
    // from the changed items.
    void StartShop() {
        clothes = BuildClothingShop();
        shop = clothes.shop;
        Frame();
    }

    /// Opens a category from its control and previews item `i` with a slot press.
    void Preview(CharacterPart_SO::Cloth cloth, int i) {
        // The event system's selection is set before each shop or slot call, as it would be after
        // a real press. Keep this order when adding steps.
        engine::EventSystem::current().SetSelectedGameObject(
            Make(game::CharacterCustomization::kCategoryControl));
        shop->ChangeClothCategory(cloth);
        game::Slot& slot = *clothes.slots.at(cloth)[i];
        engine::EventSystem::current().SetSelectedGameObject(slot.gameObject());
        slot.SelectCloth();
    }

    // The label sits below a parent that is switched on and off as a whole, so the parent's own
    // flag is read. The label must exist and have a parent.
    static bool Shown(const engine::Ref<engine::TextLabel>& label) {
        return label->gameObject()->Parent()->activeSelf();
    }
};

TEST_F(ProtectionStatisticsTest, PreviewingTheWornItemShowsNoDifference) {
    StartShop();
    Preview(CharacterPart_SO::MASK, 0);
    for (const auto* label : {&shop->firePercentTMP, &shop->thermalPercentTMP, &shop->filteringPercentTMP,
                              &shop->reservePercentTMP}) {
        EXPECT_FALSE(Shown(*label));
    }
    // The worn item adds nothing, so the prediction is just the current total scaled by 0.01, and
    // the low values stay at zero.
    EXPECT_FLOAT_EQ(shop->newFireResistance, resistance->fireResistance * 0.01f);
    EXPECT_FLOAT_EQ(shop->newOxygenReserve, resistance->oxygenReserve * 0.01f);
    EXPECT_FLOAT_EQ(shop->lowFireResistance, 0.0f);
    EXPECT_FLOAT_EQ(shop->lowOxygenReserve, 0.0f);
    EXPECT_TRUE(shop->fireLowerFill->gameObject()->activeSelf());
}

TEST_F(ProtectionStatisticsTest, DifferenceLabelsPredictTheTotalsAndTheLowBar) {
    StartShop();
    // The prediction is total + selected - current, over 100: 40 + 30 - 40 gives 0.3. For a worse
    // item the low value is the total plus the loss: (40 + 10) / 100 = 0.5, and (40 + 2.5) / 100 =
    // 0.425. A better item leaves it at 0.
    const struct {
        float selected, current, total;
        const char* text;
        engine::Color colour;
        float predicted, low;
    } cases[] = {
        {50.0f, 40.0f, 40.0f, "+10%", engine::Color::Green(), 0.5f, 0.0f},
        {30.0f, 40.0f, 40.0f, "-10%", engine::Color::Red(), 0.3f, 0.5f},
        {12.5f, 15.0f, 40.0f, "-2.5%", engine::Color::Red(), 0.375f, 0.425f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextLabel* label = DifferenceLabel("diff");
        // Starting at -1, which no case expects, proves that both output values are written.
        float predicted = -1.0f;
        float low = -1.0f;
        shop->SliderPropertiesCalc(label, c.selected, c.current, c.total, predicted, low);
        EXPECT_EQ(label->text, c.text);
        EXPECT_TRUE(label->gameObject()->Parent()->activeSelf());
        EXPECT_EQ(label->gameObject()->Parent()->GetComponent<engine::Image>()->color, c.colour);
        EXPECT_FLOAT_EQ(predicted, c.predicted);
        EXPECT_FLOAT_EQ(low, c.low);
    }
}

TEST_F(ProtectionStatisticsTest, AMissingLabelIsLoggedAndThePredictionStillMade) {
    StartShop();
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) {
            errors.push_back(line);
        }
    });
    float predicted = 0.0f;
    float low = 0.0f;
    // The name passed last is what identifies a null label in the log.
    shop->SliderPropertiesCalc(nullptr, 50.0f, 40.0f, 40.0f, predicted, low, "firePercentTMP");
    // This label exists but has no image above it, which is reported with a slightly different
    // prefix: the space comes before the colon.
    engine::TextLabel* orphan = Label("no image above");
    shop->SliderPropertiesCalc(orphan, 50.0f, 40.0f, 40.0f, predicted, low, "thermalPercentTMP");
    // The listener refers to the local `errors`, so it must be removed before that vector goes
    // away.
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Not found: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("firePercentTMP"), std::string::npos);
    EXPECT_EQ(errors[1].rfind("Not found :", 0), 0u) << errors[1];
    EXPECT_FLOAT_EQ(predicted, 0.5f);
}

TEST_F(ProtectionStatisticsTest, ABetterItemGrowsTheBarStepByStepWhileItsLabelPulses) {
    catalogue.at(CharacterPart_SO::GLOVES)[1]->fireResistance = 30.0f; // 20 more than the worn gloves
    StartShop();
    // Lets the bar finish its opening movement, so that the next steps are measured from 0.7
    // exactly.
    Frames(120, 0.02f);
    ASSERT_FLOAT_EQ(shop->fireFill->fillAmount(), 0.7f) << "settled on the worn total";
    Preview(CharacterPart_SO::GLOVES, 1);
    EXPECT_EQ(shop->firePercentTMP->text, "+20%");
    EXPECT_FLOAT_EQ(shop->newFireResistance, 0.9f);
    auto* pulse = shop->fireTMP->GetComponent<game::TextPulsingAnimation>();
    pulse->SetEnabled(false); // so the request stays visible instead of being played at once
    pulse->pulceOnce = false;
    Frame(0.02f);
    // One frame of 0.02 moves the fill by 0.008. At that pace the remaining 0.192 needs 24 frames,
    // so the 30 below are enough to arrive at 0.9.
    EXPECT_NEAR(shop->fireFill->fillAmount(), 0.708f, 1e-5f);
    EXPECT_TRUE(pulse->pulceOnce);
    Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(shop->fireFill->fillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(resistance->fireResistance, 70.0f) << "previewing changes no total";
}

TEST_F(ProtectionStatisticsTest, WearingAWorseItemSetsTheRoundedTotalsAndClearsTheLowBars) {
    catalogue.at(CharacterPart_SO::BOOTS)[1]->fireResistance = 5.0f; // 5 less than the worn boots
    StartShop();
    GiveGold(100);
    Preview(CharacterPart_SO::BOOTS, 1);
    EXPECT_EQ(shop->firePercentTMP->text, "-5%");
    // The worn total is 70 and the loss is 5, so the low value is 75 / 100. It has to be read
    // before BuyCloth, which resets it to zero and brings the total to 65.
    EXPECT_FLOAT_EQ(shop->lowFireResistance, 0.75f);
    shop->BuyCloth();
    EXPECT_FLOAT_EQ(resistance->fireResistance, 65.0f);
    EXPECT_FLOAT_EQ(resistance->thermalInsulation, 40.0f);
    EXPECT_FLOAT_EQ(shop->lowFireResistance, 0.0f);
    EXPECT_FALSE(Shown(shop->firePercentTMP));
}

TEST_F(ProtectionStatisticsTest, LabelsShowTheSliderTruncatedWithTheirOwnWording) {
    StartShop();
    // Fast enough for the sliders to reach their new values within the single frame below.
    shop->smoothingSpeed = 1000.0f;
    resistance->fireResistance = 34.9f;
    resistance->thermalInsulation = 12.0f;
    resistance->oxygenFiltering = 7.99f;
    resistance->oxygenReserve = 150.5f;
    Frame(0.02f);
    // Fractions are cut off, not rounded: 34.9 shows 34 and 7.99 shows 7. The reserve goes past
    // 100 without being capped, and the spacing around the percent sign differs between labels, so
    // the texts are compared whole.
    EXPECT_EQ(shop->fireTMP->text, "Fire resistance: 34 % ");
    EXPECT_EQ(shop->thermalTMP->text, "Thermal Insulation: 12 % ");
    EXPECT_EQ(shop->filteringTMP->text, "Oxygen Filtering: 7%");
    EXPECT_EQ(shop->reserveTMP->text, "Oxygen reserve: 150L");
}

TEST_F(ProtectionStatisticsTest, SlotScoresAreHalfTheStatisticsColouredAgainstTheWornItem) {
    // Mask 2 scores as much as the worn mask 0 (21), mask 1 more (39).
    auto& equal = *catalogue.at(CharacterPart_SO::MASK)[2];
    equal.fireResistance = 10.0f;
    equal.thermalInsulation = 5.0f;
    equal.oxygenFiltering = 4.0f;
    equal.oxygenReserve = 2.0f;
    StartShop();
    const auto& slots = clothes.slots.at(CharacterPart_SO::MASK);
    // The score is the sum of the four statistics, halved: 21 / 2 = 10.5 and 39 / 2 = 19.5.
    EXPECT_EQ(slots[0]->descriptionTMP->text, "Item 0.0 10.5%");
    EXPECT_EQ(slots[1]->descriptionTMP->text, "Item 0.1 19.5%");
    EXPECT_EQ(slots[1]->descriptionTMP->color, engine::Color::Green());
    EXPECT_EQ(slots[2]->descriptionTMP->color, engine::Color::Red()) << "an equal score is not better";
    EXPECT_EQ(slots[0]->descriptionTMP->color, game::CharacterCustomization::kWornColor);
}

} // namespace
