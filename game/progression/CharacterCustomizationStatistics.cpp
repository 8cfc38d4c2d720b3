/*
 * Drives the read-outs of four clothing statistics, each with a slider, a number, a main fill, a
 * lower fill and a percent label. Statistics() gathers one statistic's widgets, targets and total
 * into an entry, and the loops run over those entries so that all four are treated alike.
 * SliderPropertiesCalc computes fill targets for a compared item, PredictCurrentTotals sets the
 * main targets back to the present totals, and AnimateStatistics moves the widgets a step closer
 * on each call.
 */
#include "game/progression/CharacterCustomization.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/missions/GlobalResistance.h"
#include "game/ui/NumberFormat.h"

#include <cmath>
#include <string>

namespace game {

// Builds a fresh array on every call, so a write through an entry outlasts the caller's loop only
// where that member refers to the underlying field. The initialisers are positional and must
// follow the member order of Statistic.
std::array<CharacterCustomization::Statistic, 4> CharacterCustomization::Statistics() {
    GlobalResistance& totals = *resistance;
    return {{{fireSlider, fireTMP, fireFill, fireLowerFill, firePercentTMP, newFireResistance,
              lowFireResistance, totals.fireResistance, &CharacterPart_SO::fireResistance,
              "Fire resistance: ", " % ", "firePercentTMP"},
             {thermalSlider, thermalTMP, thermalFill, thermalLowerFill, thermalPercentTMP,
              newThermalInsulation, lowThermalInsulation, totals.thermalInsulation,
              &CharacterPart_SO::thermalInsulation, "Thermal Insulation: ", " % ", "thermalPercentTMP"},
             {filteringSlider, filteringTMP, filteringFill, filteringLowerFill, filteringPercentTMP,
              newOxygenFiltering, lowOxygenFiltering, totals.oxygenFiltering,
              &CharacterPart_SO::oxygenFiltering, "Oxygen Filtering: ", "%", "filteringPercentTMP"},
             {reserveSlider, reserveTMP, reserveFill, reserveLowerFill, reservePercentTMP, newOxygenReserve,
              lowOxygenReserve, totals.oxygenReserve, &CharacterPart_SO::oxygenReserve,
              "Oxygen reserve: ", "L", "reservePercentTMP"}}};
}

void CharacterCustomization::AnimateStatistics() {
    const float deltaTime = engine::Time::deltaTime();
    for (Statistic& statistic : Statistics()) {
        engine::Slider& slider = *statistic.slider;
        // The slider works in whole points and moves by at most smoothingSpeed per call, not per
        // second. The text drops the fraction, so 57.9 shows as 57.
        slider.SetValue(engine::Mathf::MoveTowards(slider.value(), statistic.total, smoothingSpeed));
        statistic.label->text =
            statistic.prefix + std::to_string(static_cast<int>(slider.value())) + statistic.suffix;
        engine::Image& fill = *statistic.fill;
        engine::Image& lowerFill = *statistic.lowerFill;
        fill.SetFillAmount(engine::Mathf::MoveTowards(fill.fillAmount(), statistic.predicted, kFillStep));
        // The lower fill is the one bar paced by time, at most 1.0 per second, while the main fill
        // moves kFillStep per call.
        lowerFill.SetFillAmount(engine::Mathf::MoveTowards(lowerFill.fillAmount(), statistic.low, deltaTime));
        // The exact comparison relies on MoveTowards landing on its target. Until both fills
        // arrive, the pulse is requested again on every call.
        if (fill.fillAmount() != statistic.predicted || lowerFill.fillAmount() != statistic.low) {
            engine::Ref<TextPulsingAnimation>(statistic.label->GetComponent<TextPulsingAnimation>())
                ->pulceOnce = true;
        }
    }
}

void CharacterCustomization::SliderPropertiesCalc(const engine::Ref<engine::TextLabel>& resistanceTMP,
                                                  float selectedResistance, float currentResistance,
                                                  float globalResistance, float& newResistance,
                                                  float& lowDiff, const std::string& labelName) {
    // With a global value of 50, a selected item of 10 and a current one of 30, diff is -20,
    // newResistance becomes 0.3 and lowDiff 0.7. With no loss lowDiff is 0.
    const float diff = selectedResistance - currentResistance;
    lowDiff = diff < 0.0f ? std::abs(globalResistance - diff) * 0.01f : 0.0f;
    if (engine::TextLabel* label = resistanceTMP.Get()) {
        engine::SceneObject* parent = label->gameObject()->Parent();
        // A zero difference leaves the parent's visibility as it was.
        if (diff != 0.0f && parent) {
            parent->SetActive(true);
        }
        label->text = (diff >= 0.0f ? "+" : "") + NumberFormat::General(diff) + "%";
        if (engine::Image* image = parent ? parent->GetComponent<engine::Image>() : nullptr) {
            image->color = diff >= 0.0f ? engine::Color::Green() : engine::Color::Red();
        } else {
            engine::Log::Error("Not found :{} has no image on its parent", labelName);
        }
    } else {
        engine::Log::Error("Not found: {}", labelName);
    }
    // Runs even when the label or image is missing, so both output values are set on every path.
    newResistance = (diff + globalResistance) * 0.01f;
}

float CharacterCustomization::ProtectionScore(const CharacterPart_SO& item) {
    // An unweighted sum: 10, 20, 5 and 15 give 50, which IdentifyClothValability prints as 25%.
    return item.fireResistance + item.oxygenFiltering + item.oxygenReserve + item.thermalInsulation;
}

void CharacterCustomization::IdentifyClothValability(Slot& slotItem) {
    const CharacterPart_SO& item = slotItem.Cloth();
    const float score = ProtectionScore(item);
    engine::TextLabel& description = *slotItem.descriptionTMP;
    description.text = item.Description() + " " + NumberFormat::General(score * 0.5f) + "%";
    Slot* worn = currentSlot.Get();
    // Without a current slot, or on that slot itself, there is nothing to compare and the colour
    // stays. An equal score counts as no improvement and turns red.
    if (worn && worn != &slotItem) {
        description.color =
            score > ProtectionScore(worn->Cloth()) ? engine::Color::Green() : engine::Color::Red();
    }
}

void CharacterCustomization::HideUpgradeValues() {
    for (Statistic& statistic : Statistics()) {
        if (engine::SceneObject* parent = statistic.percent->gameObject()->Parent()) {
            // SliderPropertiesCalc switches a label's parent on again once it finds a nonzero
            // difference.
            parent->SetActive(false);
        }
    }
}

void CharacterCustomization::ShowHideLowValues(bool state) {
    for (Statistic& statistic : Statistics()) {
        // Only visibility changes; AnimateStatistics keeps moving the hidden fills.
        statistic.lowerFill->gameObject()->SetActive(state);
    }
}

void CharacterCustomization::PredictCurrentTotals() {
    for (Statistic& statistic : Statistics()) {
        // A total of 45 becomes 0.45, the same scale SliderPropertiesCalc uses. The low targets
        // are left alone.
        statistic.predicted = statistic.total * 0.01f;
    }
}

} // namespace game
